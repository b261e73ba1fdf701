#pragma once
// The general message dialog: a title, a text and a row of buttons, each with its own caption,
// colours, size and callback; any button closes the dialog after its callback. Texts are shown
// as they are given, without markup.
//
//   QovCommonMsgDialog::Show("Update", "A new version is out.", onOk, onCancel, canvasTransform);
#include <string>
#include <string_view>
#include <vector>

#include "engine/core/Math.h"
#include "engine/core/Ref.h"
#include "engine/ui/Layout.h"
#include "engine/ui/Selectable.h"
#include "engine/ui/Text.h"
#include "framework/core/Callback.h"
#include "framework/ui/QovFloatDialog.h"

struct MsgBtnData {
  ENGINE_STATIC_TYPE_NAME("MsgBtnData")

  int id = 0;
  std::string text;
  engine::Color textColor = engine::Color::White();
  engine::Color bgColor = engine::Color::Black();
  int textSize = 35;
  Callback<> callback;

  void SefeCallback() const {
    if (callback) callback();
  }
};

class QovCommonMsgDialog : public QovFloatDialog {
  ENGINE_TYPE_NAME("QovCommonMsgDialog")

  static constexpr const char* kTemplate = "QovCommonMsgDialog";
  static constexpr const char* kCancelColor = "#A9A9A9";
  static constexpr const char* kOkColor = "#51C5C1";

  engine::Ref<engine::Text> uiTitle;
  engine::Ref<engine::Text> uiContent;
  // The sample on the template; every button is built after it.
  engine::Ref<engine::Button> btnItem;
  engine::Ref<engine::HorizontalLayoutGroup> btnLayoutGroup;
  std::vector<engine::Ref<engine::Button>> buttons;
  std::vector<MsgBtnData> btnDataList;

  using QovFloatDialog::Show;
  // "Cancel" (grey) on the left, "Ok" (teal) on the right.
  static QovCommonMsgDialog* Show(const std::string& title, const std::string& content, Callback<> confirm,
                                  Callback<> cancel, engine::Transform* parent);
  // One "Ok" button.
  static QovCommonMsgDialog* Show(const std::string& title, const std::string& content, Callback<> confirm,
                                  engine::Transform* parent);
  // Any buttons; none (with a warning) for an empty list.
  static QovCommonMsgDialog* Show(const std::string& title, const std::string& content,
                                  const std::vector<MsgBtnData>& btnDatas, engine::Transform* parent);

  void Set(const std::string& title, const std::string& content, const std::vector<MsgBtnData>& btnDatas);
  void AddBtns(const std::vector<MsgBtnData>& btnDatas);
  void OnBtnClickCallback(const MsgBtnData& data);

 private:
  bool clicked = false;  // the first click closes; later ones in the same moment are ignored
};
