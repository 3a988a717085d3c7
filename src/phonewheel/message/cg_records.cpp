/*
 * Takes the name from the dynamic type, which typeid sees because the base is polymorphic.
 */
#include "phonewheel/message/cg_records.h"

#include <typeinfo>

#include "framework/core/type_name.h"

namespace PhoneWheel::Net {

std::string PhoneWheelCGData::TypeName() const { return framework::unqualified_type_name(typeid(*this)); }

}  // namespace PhoneWheel::Net
