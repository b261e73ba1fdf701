#pragma once
// The framework's pop-up: no animations, drawn above its siblings, registered as the floating
// child of the view on top and then the top itself; closing hands the top back and destroys it
// at once. The services' pop-ups and the message dialog derive from it.
#include <string_view>

#include "framework/ui/QovView.h"
#include "framework/ui/TemplateFactory.h"

class QovFloatDialog : public QovView {
  ENGINE_TYPE_NAME("QovFloatDialog")

  engine::Ref<QovView> floatParentDialog;

  // As UIDialog::Create: the template `name` (T's short class name when empty) under parent.
  template <class T>
  static T* Create(engine::Transform* parent, std::string_view name = {}) {
    return qov_ui::InstantiateAs<T>(parent, name, true);
  }

  void SignInFloatParentDialog(QovView* parent) override;
  void MakeRelationship() override;
  void AdaptiveScreen() override {}
  void Show(bool playAnim) override;
  void Close(bool playAnim) override;
  void DoAfterClose() override;
  bool IsPopup() const override { return true; }
};
