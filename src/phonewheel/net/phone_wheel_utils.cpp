/*
 * Finds the function that reads a reply's text into its record by looking up the type name in a
 * fixed table.
 */
#include "phonewheel/net/phone_wheel_utils.h"

#include <array>

namespace PhoneWheel::Utils {
namespace {

using namespace PhoneWheel::Net;
using framework::net::NamedReader;
using framework::net::ReadReply;

// A new reply record needs a row here and a larger array size. Without a row GetClassByName
// returns null, and the pump shows the reply's raw text to the player instead of calling a
// handler.
constexpr std::array<NamedReader<PhoneWheelGCData>, 5> kReaders = {{
    {"PhoneWheel.Net.PhoneWheelGCData_Draw_Info_List", &ReadReply<PhoneWheelGCData, PhoneWheelGCData_Draw_Info_List>},
    {"PhoneWheel.Net.PhoneWheelGCData_Draw_Trigger", &ReadReply<PhoneWheelGCData, PhoneWheelGCData_Draw_Trigger>},
    {"PhoneWheel.Net.PhoneWheelGCData_Draw_Sign", &ReadReply<PhoneWheelGCData, PhoneWheelGCData_Draw_Sign>},
    {"PhoneWheel.Net.PhoneWheelGCData_Task_Receive", &ReadReply<PhoneWheelGCData, PhoneWheelGCData_Task_Receive>},
    {"PhoneWheel.Net.PhoneWheelGCData_Draw_Update_Task",
     &ReadReply<PhoneWheelGCData, PhoneWheelGCData_Draw_Update_Task>},
}};

}  // namespace

framework::net::ReplyReader<PhoneWheelGCData> PhoneWheelUtils::GetClassByName(std::string_view typeName) {
  return framework::net::FindReader(kReaders, typeName);
}

}  // namespace PhoneWheel::Utils
