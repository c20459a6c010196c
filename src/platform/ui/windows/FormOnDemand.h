#pragma once
// A library-wide form made when it is first used rather than when the
// library starts: once its maker is set (MakeWith), reading the variable
// (through -> or as a pointer) makes the form, and Release hands it back for
// freeing. A form put in directly (a test's own) is used as it is.
//
//   ui::FormOnDemand<TF_Busca> F_Busca;
//   F_Busca.MakeWith([] { return Application::Instance().CreateForm<TF_Busca>(); });
//   F_Busca->Open(...);            // made here, the first time
//   delete F_Busca.Release();      // the maker goes with it
//
// The form's address is the variable's first member, so a reader of the
// variable's memory finds the form once it is made (null before).
#include <utility>

namespace duvka::ui {

template <typename Form>
class FormOnDemand {
 public:
  using Maker = Form* (*)();

  constexpr FormOnDemand() = default;
  FormOnDemand(const FormOnDemand&) = delete;
  FormOnDemand& operator=(const FormOnDemand&) = delete;

  FormOnDemand& operator=(Form* form) {
    form_ = form;
    return *this;
  }
  void MakeWith(Maker maker) { maker_ = maker; }
  Form* Get() {
    if (!form_ && maker_) form_ = maker_();
    return form_;
  }
  Form* operator->() { return Get(); }
  operator Form*() { return Get(); }
  // Whether the form has been made.
  bool Made() const { return form_ != nullptr; }
  Form* Release() {
    maker_ = nullptr;
    return std::exchange(form_, nullptr);
  }

 private:
  Form* form_ = nullptr;
  Maker maker_ = nullptr;
};

}  // namespace duvka::ui
