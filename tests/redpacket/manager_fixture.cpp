/*
 * Builds by hand the scene objects that a RedEnvelopeManager refers to and assigns them to its
 * public fields. The fixture's constructor calls this once, after the session and the canned
 * replies are set up and before its first tick, so the manager has its fields by the time a frame
 * runs. Small local helpers create an object, add the wanted component and return it for the
 * assignment.
 */
#include "redpacket/manager_fixture.h"

namespace redpacket_test {

void ManagerFixture::build() {
  engine::GameObject& root = scene_.create("RedEnvelopeManager");
  kavo::RedEnvelopeManager& m = root.add_component<kavo::RedEnvelopeManager>();
  // The component belongs to the scene's object; the fixture keeps only a plain pointer, good for
  // as long as the scene lives.
  manager_ = &m;
  // Without a parent the object hangs directly under the manager's own object.
  const auto object = [this, &root](const char* name,
                                    engine::GameObject* parent = nullptr) -> engine::GameObject& {
    return scene_.create(name, parent ? &parent->transform() : &root.transform());
  };
  const auto text = [&object](const char* name, engine::GameObject* parent = nullptr) {
    return &object(name, parent).add_component<engine::Text>();
  };
  const auto input = [&object](const char* name, engine::GameObject* parent) {
    return &object(name, parent).add_component<engine::InputField>();
  };
  m.RedEnvelope = &object("RedEnvelope");
  m.mask = &object("Mask");
  // Parents have to be assigned before their children: if RedEnvelope were still empty, get()
  // would give null and GetCash would land under the root without any error.
  m.getCash = &object("GetCash", m.RedEnvelope.get());
  m.getAD = &object("GetAD", m.RedEnvelope.get());
  // No field refers to this one, so it can be reached only as a child of GetAD.
  object("Icon", m.getAD.get());
  m.cashNum = text("CashNum", m.RedEnvelope.get());
  m.cashRecordBtn = &object("CashRecordBtn", m.RedEnvelope.get());
  m.haveOne = &object("HaveOne");
  m.haveOpen = &object("HaveOpen");
  m.currRedNum = text("CurrRedNum", m.haveOpen.get());
  m.allRedNum = text("AllRedNum", m.haveOpen.get());
  m.haveOpenCashTips = text("HaveOpenCashTips", m.haveOpen.get());
  m.haveOpenCloseBtn = &object("HaveOpenClose", m.haveOpen.get());
  m.haveOpenTitle = text("HaveOpenTitle", m.haveOpen.get());
  m.haveOpenGetCashTitle = text("HaveOpenGetCashTitle", m.haveOpen.get());
  // The object's name differs from the field's, so a lookup by name has to use "Withdraw".
  m.haveOpenGetCashImg = &object("Withdraw", m.haveOpen.get()).add_component<engine::Image>();
  m.cashTips = &object("CashTips");
  m.cashNoEnoughTips = text("Panel", m.cashTips.get());
  m.waitOpen = &object("WaitOpen");
  m.waitOpenClickButton = &object("Open", m.waitOpen.get()).add_component<engine::Button>();
  m.waitOpenDesc = text("Desc", m.waitOpen.get());
  m.waitOpenClose = &object("Close", m.waitOpen.get());
  m.getPacketEffectObj = &object("Effect");
  m.getPacketEffectImgBg = &object("EffectBg", m.getPacketEffectObj.get()).add_component<engine::Image>();
  // Placed under the root, unlike EffectBg, which sits under Effect.
  m.getPacketEffectText = text("EffectAmount");
  m.fillInfo = &object("FillInfo");
  m.fillInfoCashTips = text("FillInfoCashTips", m.fillInfo.get());
  m.nameInput = input("Name", m.fillInfo.get());
  m.acountInput = input("Account", m.fillInfo.get());
  m.phoneInput = input("Phone", m.fillInfo.get());
  // A window of its own beside FillInfo, not a child of it, so each can be shown without the
  // other.
  m.SubInfo = &object("SubInfo");
  m.acountText = text("AccountText", m.SubInfo.get());
  m.idText = text("IdText", m.SubInfo.get());
  m.cashRecord = &object("CashRecord");
  m.recordID = text("RecordID", m.cashRecord.get());
  m.recordDate = text("RecordDate", m.cashRecord.get());
  m.recordCashNum = text("RecordCashNum", m.cashRecord.get());
  m.recordInfoCashLimitTips = text("RecordLimit", m.cashRecord.get());
}

}  // namespace redpacket_test
