/*
 * Builds a modal message box in code and runs it from showing to the chosen button. The template
 * builder lays out shade, panel, title, text and an empty button row, and registers the result
 * under kTemplate. The confirm and cancel forms of Show turn their callbacks into button entries
 * and pass them to the list form, which creates the dialog, fills it through Set and then shows
 * it. A click goes through OnBtnClickCallback, which runs that button's callback and then closes
 * the dialog.
 */
#include "framework/ui/QovCommonMsgDialog.h"

#include <utility>

#include "engine/core/Templates.h"
#include "engine/render/Sprite.h"
#include "engine/ui/Image.h"
#include "engine/ui/RectTransform.h"
#include "framework/core/QovLog.h"
#include "framework/ui/UIButton.h"
#include "framework/ui/UIUtils.h"

namespace {

constexpr engine::Color kInk{0.16f, 0.18f, 0.24f, 1};
constexpr engine::Color kShade{0, 0, 0, 0.6f};
constexpr engine::Vec2 kPanelSize{620, 460};
constexpr engine::Vec2 kButtonSize{220, 96};

// The object is created with a RectTransform as its transform, which is what makes the static cast
// valid.
engine::RectTransform* NewRect(const std::string& name, engine::Transform* parent) {
  engine::SceneObject* o = engine::SceneObject::Create<engine::RectTransform>(name, parent);
  return static_cast<engine::RectTransform*>(&o->transform());
}

engine::Text* NewCaption(engine::RectTransform* rect, int size, engine::Color color, engine::FontStyle style) {
  auto* text = rect->gameObject()->AddComponent<engine::Text>();
  text->SetFontSize(size);
  text->SetFontStyle(style);
  text->SetColor(color);
  text->SetAlignment(engine::TextAnchor::MiddleCenter);
  // The caption takes no part in hit tests, so a touch on the words reaches the button behind
  // them.
  text->SetRaycastTarget(false);
  return text;
}

// A button shaped like the sample: same size and background picture, a caption filling it. The
// engine cannot copy a live object, so each button is built anew from the sample's settings.
engine::Button* BuildButtonLike(const engine::Button* sample, engine::Transform* parent) {
  engine::RectTransform* rect = NewRect("BtnItem", parent);
  rect->SetSizeDelta(kButtonSize);
  auto* image = rect->gameObject()->AddComponent<engine::Image>();
  image->SetSprite(engine::Sprite::Load("Textures/UI/panel_white"));
  image->SetType(engine::Image::Type::Sliced);
  engine::FontStyle captionStyle = engine::FontStyle::Bold;
  // There is no sample while the template's own button is being built; the size, picture and bold
  // style set above then stand. Otherwise each setting is taken over only where the sample has the
  // part that carries it.
  if (sample) {
    if (auto* sampleRect = dynamic_cast<const engine::RectTransform*>(&sample->transform()))
      rect->SetSizeDelta(sampleRect->sizeDelta());
    if (const auto* sampleImage = sample->GetComponent<engine::Image>()) {
      image->SetSprite(sampleImage->sprite());
      image->SetType(sampleImage->type());
    }
    if (const auto* sampleCaption = sample->GetComponentInChildren<engine::Text>(true))
      captionStyle = sampleCaption->fontStyle();
  }
  engine::RectTransform* captionRect = NewRect("Text", rect);
  captionRect->SetAnchors({0, 0}, {1, 1});
  captionRect->SetSizeDelta({0, 0});
  NewCaption(captionRect, 35, engine::Color::White(), captionStyle);
  return rect->gameObject()->AddComponent<UIButton>();
}

// Builds the object tree and hands the dialog component its title, content, row and sample button,
// which Set and AddBtns use later.
engine::SceneObject* BuildQovCommonMsgDialog() {
  engine::RectTransform* root = NewRect(QovCommonMsgDialog::kTemplate, nullptr);
  root->SetAnchors({0, 0}, {1, 1});
  root->SetSizeDelta({0, 0});
  // The shade over the view below also keeps touches from reaching it.
  root->gameObject()->AddComponent<engine::Image>()->SetColor(kShade);
  auto* dialog = root->gameObject()->AddComponent<QovCommonMsgDialog>();

  engine::RectTransform* panel = NewRect("Panel", root);
  panel->SetSizeDelta(kPanelSize);
  auto* panelImage = panel->gameObject()->AddComponent<engine::Image>();
  panelImage->SetSprite(engine::Sprite::Load("Textures/UI/panel_white"));
  panelImage->SetType(engine::Image::Type::Sliced);

  engine::RectTransform* title = NewRect("Title", panel);
  title->SetAnchors({0, 1}, {1, 1});
  title->SetPivot({0.5f, 1});
  title->SetSizeDelta({-60, 90});
  title->SetAnchoredPosition({0, -30});
  dialog->uiTitle = NewCaption(title, 46, kInk, engine::FontStyle::Bold);

  engine::RectTransform* content = NewRect("Content", panel);
  content->SetAnchors({0, 0}, {1, 1});
  // The margins clear the neighbours inside the 460 high panel: the button row takes 30 + 110 =
  // 140 from the bottom and the title 30 + 90 = 120 from the top, so 150 and 130 leave 10 on each
  // side. Change these numbers together.
  content->SetOffsetMin({40, 150});
  content->SetOffsetMax({-40, -130});
  dialog->uiContent = NewCaption(content, 32, kInk, engine::FontStyle::Normal);

  engine::RectTransform* row = NewRect("BtnLayout", panel);
  row->SetAnchors({0, 0}, {1, 0});
  row->SetPivot({0.5f, 0});
  row->SetSizeDelta({-40, 110});
  row->SetAnchoredPosition({0, 30});
  auto* layout = row->gameObject()->AddComponent<engine::HorizontalLayoutGroup>();
  layout->SetChildAlignment(engine::TextAnchor::MiddleCenter);
  layout->SetSpacing(50);
  dialog->btnLayoutGroup = layout;

  engine::Button* sample = BuildButtonLike(nullptr, row);
  // The sample is a pattern for AddBtns, not a choice for the player, so it stays inactive in the
  // row.
  sample->gameObject()->SetActive(false);
  dialog->btnItem = sample;
  return root->gameObject();
}

// Ties the name to the builder; Show passes the same name to Create.
ENGINE_REGISTER_TEMPLATE(QovCommonMsgDialog::kTemplate, BuildQovCommonMsgDialog);

// Fills one button entry with the house style, white text at size 35, and turns the HTML colour
// text into a colour. The callback is taken by value so that it can be moved into the entry.
MsgBtnData Entry(int id, const char* text, const char* bg, Callback<> callback) {
  MsgBtnData d;
  d.id = id;
  d.text = text;
  d.bgColor = Qov::UIUtils::ColorWithHtmlStr(bg);
  d.textColor = engine::Color::White();
  d.textSize = 35;
  d.callback = std::move(callback);
  return d;
}

}  // namespace

QovCommonMsgDialog* QovCommonMsgDialog::Show(const std::string& title, const std::string& content, Callback<> confirm,
                                             Callback<> cancel, engine::Transform* parent) {
  std::vector<MsgBtnData> datas;
  // Ids follow the position, not the meaning: Ok is 2 here but 1 in the form with a single button.
  // They end up as the button objects' names.
  datas.push_back(Entry(1, "Cancel", kCancelColor, std::move(cancel)));
  datas.push_back(Entry(2, "Ok", kOkColor, std::move(confirm)));
  return Show(title, content, datas, parent);
}

QovCommonMsgDialog* QovCommonMsgDialog::Show(const std::string& title, const std::string& content, Callback<> confirm,
                                             engine::Transform* parent) {
  std::vector<MsgBtnData> datas;
  datas.push_back(Entry(1, "Ok", kOkColor, std::move(confirm)));
  return Show(title, content, datas, parent);
}

QovCommonMsgDialog* QovCommonMsgDialog::Show(const std::string& title, const std::string& content,
                                             const std::vector<MsgBtnData>& btnDatas, engine::Transform* parent) {
  // Without buttons the player would have no choice to close the dialog with, so none is created.
  // Callers must be ready for a null result.
  if (btnDatas.empty()) {
    QovLog::Warning("Msg dialog btnDatas is null");
    return nullptr;
  }
  QovCommonMsgDialog* dialog = Create<QovCommonMsgDialog>(parent, kTemplate);
  if (!dialog) return nullptr;
  // Texts and buttons are filled in before showing, so the dialog does not appear empty.
  dialog->Set(title, content, btnDatas);
  dialog->Show(true);
  // The dialog may be gone again by the time showing returns; the caller then gets null, not a
  // pointer to a dead object.
  return dialog->IsAlive() ? dialog : nullptr;
}

void QovCommonMsgDialog::Set(const std::string& title, const std::string& content,
                             const std::vector<MsgBtnData>& btnDatas) {
  btnDataList = btnDatas;
  buttons.clear();
  // The references are read through Get and tested, so a layout lacking one of these texts still
  // works without it.
  if (engine::Text* t = uiTitle.Get()) t->SetText(title);
  if (engine::Text* c = uiContent.Get()) c->SetText(content);
  AddBtns(btnDatas);
}

void QovCommonMsgDialog::AddBtns(const std::vector<MsgBtnData>& btnDatas) {
  engine::HorizontalLayoutGroup* row = btnLayoutGroup.Get();
  if (!row) return;
  // One or two buttons sit 50 apart, three or more 10 apart. Two buttons of the default width need
  // 220 + 50 + 220 = 490 of the row's 580.
  row->SetSpacing(btnDatas.size() < 3 ? 50.0f : 10.0f);
  for (const MsgBtnData& data : btnDatas) {
    engine::Button* btn = BuildButtonLike(btnItem.Get(), &row->transform());
    if (!btn) continue;
    btn->transform().SetLocalScale({1, 1, 1});
    btn->gameObject()->SetActive(true);
    // The id as object name lets a button be found by its number.
    btn->gameObject()->SetName(std::to_string(data.id));
    if (auto* bg = btn->GetComponent<engine::Image>()) bg->SetColor(data.bgColor);
    if (auto* caption = btn->GetComponentInChildren<engine::Text>(true)) {
      caption->SetText(data.text);
      caption->SetFontSize(data.textSize);
      caption->SetColor(data.textColor);
    }
    // The entry is captured by value: the loop reference points into the caller's list, which may
    // be gone long before the click. Capturing this relies on the buttons being children of the
    // dialog's own row.
    btn->onClick().AddListener([this, data] { OnBtnClickCallback(data); });
    buttons.emplace_back(btn);
  }
}

void QovCommonMsgDialog::OnBtnClickCallback(const MsgBtnData& data) {
  if (clicked) return;
  // Set before the callback runs, so a double tap, a second button or a click during the callback
  // does nothing. One dialog gives one answer.
  clicked = true;
  data.SefeCallback();
  // The callback may already have closed the dialog, so it is closed here only if it is still
  // alive.
  if (IsAlive()) Close(true);
}
