// SPDX-License-Identifier: MIT
#include "win32/accessible_names.h"

#include <commctrl.h>
#include <oleacc.h>

#include <string>

#include "form/input_table.h"
#include "form/window_layout.h"
#include "win32/calculator_window.h"
#include "win32/window_text.h"

// The interface IDs are __uuidof's, never mingw-w64's IID_IAccessible:
// liboleacc.a declares that one imported from oleacc.dll, and the linker took
// the import's jump thunk for it, so the probe asked for the interface
// {3b6a25ff-0003-9090-ff25-...}, the thunk's bytes, and got none.
namespace zmr::win32 {
namespace {

struct AccessibleFacts {
  std::wstring name;
  LONG role;
  bool textIsValue;  // the rating: what it shows is its value and description
};

bool IsSelf(const VARIANT& child) { return child.vt == VT_I4 && child.lVal == CHILDID_SELF; }

// Windows' own object for a control, with the name, role and value of the
// facts in their place; anything else is asked of Windows' object.
class NamedAccessible final : public IAccessible {
 public:
  NamedAccessible(IAccessible* standard, HWND control, const AccessibleFacts& facts)
      : standard_(standard), control_(control), facts_(facts) {}

  // IUnknown. IEnumVARIANT and IOleWindow come from Windows' object, which
  // has them for the children and the window; nothing else, so that COM
  // marshals this object and not the one inside it.
  HRESULT STDMETHODCALLTYPE QueryInterface(REFIID iid, void** object) override {
    if (object == nullptr) return E_POINTER;
    *object = nullptr;
    if (iid == __uuidof(IUnknown) || iid == __uuidof(IDispatch) || iid == __uuidof(IAccessible)) {
      *object = static_cast<IAccessible*>(this);
      AddRef();
      return S_OK;
    }
    if (iid == __uuidof(IEnumVARIANT) || iid == __uuidof(IOleWindow))
      return standard_->QueryInterface(iid, object);
    return E_NOINTERFACE;
  }
  ULONG STDMETHODCALLTYPE AddRef() override { return ++references_; }
  ULONG STDMETHODCALLTYPE Release() override {
    const ULONG left = --references_;
    if (left == 0) delete this;
    return left;
  }

  // IDispatch
  HRESULT STDMETHODCALLTYPE GetTypeInfoCount(UINT* count) override {
    return standard_->GetTypeInfoCount(count);
  }
  HRESULT STDMETHODCALLTYPE GetTypeInfo(UINT index, LCID locale, ITypeInfo** info) override {
    return standard_->GetTypeInfo(index, locale, info);
  }
  HRESULT STDMETHODCALLTYPE GetIDsOfNames(REFIID iid, LPOLESTR* names, UINT count, LCID locale,
                                          DISPID* ids) override {
    return standard_->GetIDsOfNames(iid, names, count, locale, ids);
  }
  HRESULT STDMETHODCALLTYPE Invoke(DISPID id, REFIID iid, LCID locale, WORD flags,
                                   DISPPARAMS* parameters, VARIANT* result, EXCEPINFO* exception,
                                   UINT* argumentError) override {
    return standard_->Invoke(id, iid, locale, flags, parameters, result, exception, argumentError);
  }

  // IAccessible: what a screen reader announces.
  HRESULT STDMETHODCALLTYPE get_accName(VARIANT child, BSTR* name) override {
    if (!IsSelf(child)) return standard_->get_accName(child, name);
    return Give(facts_.name, name);
  }
  HRESULT STDMETHODCALLTYPE get_accRole(VARIANT child, VARIANT* role) override {
    if (!IsSelf(child)) return standard_->get_accRole(child, role);
    if (role == nullptr) return E_INVALIDARG;
    VariantInit(role);
    role->vt = VT_I4;
    role->lVal = facts_.role;
    return S_OK;
  }
  HRESULT STDMETHODCALLTYPE get_accValue(VARIANT child, BSTR* value) override {
    if (!IsSelf(child) || !facts_.textIsValue) return standard_->get_accValue(child, value);
    return Give(WindowText(control_), value);
  }
  HRESULT STDMETHODCALLTYPE get_accDescription(VARIANT child, BSTR* description) override {
    if (!IsSelf(child) || !facts_.textIsValue)
      return standard_->get_accDescription(child, description);
    return Give(WindowText(control_), description);
  }

  // IAccessible: the rest as Windows has it.
  HRESULT STDMETHODCALLTYPE get_accParent(IDispatch** parent) override {
    return standard_->get_accParent(parent);
  }
  HRESULT STDMETHODCALLTYPE get_accChildCount(LONG* count) override {
    return standard_->get_accChildCount(count);
  }
  HRESULT STDMETHODCALLTYPE get_accChild(VARIANT child, IDispatch** object) override {
    return standard_->get_accChild(child, object);
  }
  HRESULT STDMETHODCALLTYPE get_accState(VARIANT child, VARIANT* state) override {
    return standard_->get_accState(child, state);
  }
  HRESULT STDMETHODCALLTYPE get_accHelp(VARIANT child, BSTR* help) override {
    return standard_->get_accHelp(child, help);
  }
  HRESULT STDMETHODCALLTYPE get_accHelpTopic(BSTR* file, VARIANT child, LONG* topic) override {
    return standard_->get_accHelpTopic(file, child, topic);
  }
  HRESULT STDMETHODCALLTYPE get_accKeyboardShortcut(VARIANT child, BSTR* shortcut) override {
    return standard_->get_accKeyboardShortcut(child, shortcut);
  }
  HRESULT STDMETHODCALLTYPE get_accFocus(VARIANT* child) override {
    return standard_->get_accFocus(child);
  }
  HRESULT STDMETHODCALLTYPE get_accSelection(VARIANT* children) override {
    return standard_->get_accSelection(children);
  }
  HRESULT STDMETHODCALLTYPE get_accDefaultAction(VARIANT child, BSTR* action) override {
    return standard_->get_accDefaultAction(child, action);
  }
  HRESULT STDMETHODCALLTYPE accSelect(LONG how, VARIANT child) override {
    return standard_->accSelect(how, child);
  }
  HRESULT STDMETHODCALLTYPE accLocation(LONG* left, LONG* top, LONG* width, LONG* height,
                                        VARIANT child) override {
    return standard_->accLocation(left, top, width, height, child);
  }
  HRESULT STDMETHODCALLTYPE accNavigate(LONG direction, VARIANT start, VARIANT* end) override {
    return standard_->accNavigate(direction, start, end);
  }
  HRESULT STDMETHODCALLTYPE accHitTest(LONG x, LONG y, VARIANT* child) override {
    return standard_->accHitTest(x, y, child);
  }
  HRESULT STDMETHODCALLTYPE accDoDefaultAction(VARIANT child) override {
    return standard_->accDoDefaultAction(child);
  }
  HRESULT STDMETHODCALLTYPE put_accName(VARIANT child, BSTR name) override {
    return standard_->put_accName(child, name);
  }
  HRESULT STDMETHODCALLTYPE put_accValue(VARIANT child, BSTR value) override {
    return standard_->put_accValue(child, value);
  }

 private:
  ~NamedAccessible() { standard_->Release(); }

  static HRESULT Give(const std::wstring& text, BSTR* out) {
    if (out == nullptr) return E_INVALIDARG;
    *out = SysAllocStringLen(text.data(), static_cast<UINT>(text.size()));
    return *out != nullptr ? S_OK : E_OUTOFMEMORY;
  }

  IAccessible* standard_;
  HWND control_;
  // A copy: a screen reader may hold the object after the control is gone.
  AccessibleFacts facts_;
  ULONG references_ = 1;
};

LRESULT CALLBACK NamedControlProc(HWND control, UINT message, WPARAM wParam, LPARAM lParam,
                                  UINT_PTR /*id*/, DWORD_PTR data) {
  auto* facts = reinterpret_cast<AccessibleFacts*>(data);
  // The object's ID comes in the low 32 bits; 64-bit Windows may extend its
  // sign or not.
  if (message == WM_GETOBJECT && static_cast<LONG>(static_cast<DWORD>(lParam)) == OBJID_CLIENT) {
    IAccessible* standard = nullptr;
    if (SUCCEEDED(CreateStdAccessibleObject(control, OBJID_CLIENT, __uuidof(IAccessible),
                                            reinterpret_cast<void**>(&standard)))) {
      auto* named = new NamedAccessible(standard, control, *facts);
      const LRESULT answer = LresultFromObject(__uuidof(IAccessible), wParam, named);
      named->Release();
      return answer;
    }
  }
  if (message == WM_NCDESTROY) {
    RemoveWindowSubclass(control, NamedControlProc, 0);
    delete facts;
  }
  return DefSubclassProc(control, message, wParam, lParam);
}

void Name(HWND control, AccessibleFacts facts) {
  if (control == nullptr) return;
  SetWindowSubclass(control, NamedControlProc, 0,
                    reinterpret_cast<DWORD_PTR>(new AccessibleFacts(std::move(facts))));
}

LONG RoleOf(AccessibleRole role) {
  switch (role) {
    case AccessibleRole::PushButton:
      return ROLE_SYSTEM_PUSHBUTTON;
    case AccessibleRole::StaticText:
      return ROLE_SYSTEM_STATICTEXT;
    case AccessibleRole::None:
      break;
  }
  return ROLE_SYSTEM_CLIENT;
}

}  // namespace

void NameControlsForScreenReaders(HWND window) {
  // A screen reader in another process gets the objects through COM's
  // marshalling, which needs this thread in an apartment; it stays in it.
  CoInitializeEx(nullptr, COINIT_APARTMENTTHREADED);
  for (const InputRow& row : InputTable()) {
    HWND control = GetDlgItem(window, kFirstInputId + static_cast<int>(row.input));
    const std::wstring name = Wide(row.accessibleName);
    if (row.kind == InputKind::Field) {
      Name(control, {name, ROLE_SYSTEM_TEXT, false});
      continue;
    }
    Name(control, {name, ROLE_SYSTEM_COMBOBOX, false});
    // The focus is in the box's text part: it is announced by the box's name.
    COMBOBOXINFO parts{};
    parts.cbSize = sizeof parts;
    if (GetComboBoxInfo(control, &parts)) Name(parts.hwndItem, {name, ROLE_SYSTEM_TEXT, false});
  }
  const std::pair<FixedControl, int> fixed[] = {{FixedControl::ClearButton, kClearId},
                                                {FixedControl::ExitButton, kExitId},
                                                {FixedControl::Rating, kRatingId}};
  for (const auto& [which, id] : fixed) {
    const FixedControlRow& row = RowOf(which);
    Name(GetDlgItem(window, id),
         {Wide(row.accessibleName), RoleOf(row.role), row.role == AccessibleRole::StaticText});
  }
}

}  // namespace zmr::win32
