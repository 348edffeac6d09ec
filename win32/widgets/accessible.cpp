/*
 * Lets a screen reader read a drawn window as a list of items. Answers subclasses the window; the
 * first request for its client object makes an Accessible, which later requests reuse. For the
 * window itself the object mostly passes calls to the system's standard object; for children 1 to
 * Items.Count() it asks the Source afresh at the time of the call. When the window goes, Answer
 * detaches the object, which a reader may still hold, and methods that need the window then return
 * RPC_E_DISCONNECTED.
 */
#include "win32/widgets/accessible.h"

#include <commctrl.h>
#include <oleacc.h>

#include <utility>

namespace msaa {

// The interfaces by the ids their declarations carry: MinGW's import library
// for oleacc resolves IID_IAccessible to a function's stub, not to the id.

namespace {

BSTR Bstr(const std::wstring& Text)
{
    return SysAllocStringLen(Text.data(), static_cast<UINT>(Text.size()));
}

}  // namespace

// The client object of one window: its own part (the role, the window's
// place, its parent) comes from the system's standard object; its children
// are simple items, which have no object of their own.
class Accessible final : public IAccessible {
public:
    Accessible(HWND Owner, Source Of)
        : Window(Owner)
        , Items(std::move(Of))
    {
        CreateStdAccessibleObject(Window, OBJID_CLIENT, __uuidof(IAccessible),
                                  reinterpret_cast<void**>(&Standard));
    }

    // A null Window marks the object as cut off; the methods that use Items test it first, so the
    // Source is not called once the window is gone. This must run before the last Release, as the
    // destructor does not release Standard.
    void Detach()
    {
        Window = nullptr;
        if (Standard) {
            Standard->Release();
            Standard = nullptr;
        }
    }

    // IUnknown
    HRESULT STDMETHODCALLTYPE QueryInterface(REFIID Id, void** Out) override
    {
        if (!Out)
            return E_POINTER;
        if (IsEqualIID(Id, __uuidof(IUnknown)) || IsEqualIID(Id, __uuidof(IDispatch))
            || IsEqualIID(Id, __uuidof(IAccessible))) {
            *Out = static_cast<IAccessible*>(this);
            AddRef();
            return S_OK;
        }
        *Out = nullptr;
        return E_NOINTERFACE;
    }
    ULONG STDMETHODCALLTYPE AddRef() override
    {
        return static_cast<ULONG>(InterlockedIncrement(&References));
    }
    ULONG STDMETHODCALLTYPE Release() override
    {
        // Left is kept apart from the member, which is gone after delete this.
        const LONG Left = InterlockedDecrement(&References);
        if (Left == 0)
            delete this;
        return static_cast<ULONG>(Left);
    }

    // IDispatch: screen readers call IAccessible directly.
    HRESULT STDMETHODCALLTYPE GetTypeInfoCount(UINT* Count) override
    {
        if (Count)
            *Count = 0;
        return S_OK;
    }
    HRESULT STDMETHODCALLTYPE GetTypeInfo(UINT, LCID, ITypeInfo**) override { return E_NOTIMPL; }
    HRESULT STDMETHODCALLTYPE GetIDsOfNames(REFIID, LPOLESTR*, UINT, LCID, DISPID*) override
    {
        return E_NOTIMPL;
    }
    HRESULT STDMETHODCALLTYPE Invoke(DISPID, REFIID, LCID, WORD, DISPPARAMS*, VARIANT*, EXCEPINFO*,
                                     UINT*) override
    {
        return E_NOTIMPL;
    }

    // IAccessible
    HRESULT STDMETHODCALLTYPE get_accParent(IDispatch** Parent) override
    {
        return Standard ? Standard->get_accParent(Parent) : RPC_E_DISCONNECTED;
    }
    HRESULT STDMETHODCALLTYPE get_accChildCount(long* Count) override
    {
        if (!Window)
            return RPC_E_DISCONNECTED;
        *Count = Items.Count();
        return S_OK;
    }
    HRESULT STDMETHODCALLTYPE get_accChild(VARIANT Child, IDispatch** Out) override
    {
        *Out = nullptr;
        if (!Window)
            return RPC_E_DISCONNECTED;
        return IsItem(Child) ? S_FALSE : E_INVALIDARG;  // a simple item: no object of its own
    }
    HRESULT STDMETHODCALLTYPE get_accName(VARIANT Child, BSTR* Out) override
    {
        // For the window itself a name from the Source goes before the standard one, where the
        // Source has such a function at all.
        return Text(Child, Out, &Item::Name, [&](BSTR* Self) {
            return Items.Name ? Own(Items.Name(), Self) : Standard->get_accName(Self0(), Self);
        });
    }
    HRESULT STDMETHODCALLTYPE get_accValue(VARIANT Child, BSTR* Out) override
    {
        return Text(Child, Out, &Item::Value,
                    [&](BSTR* Self) { return Standard->get_accValue(Self0(), Self); });
    }
    HRESULT STDMETHODCALLTYPE get_accDescription(VARIANT Child, BSTR* Out) override
    {
        return Text(Child, Out, &Item::Description, [&](BSTR* Self) {
            return Items.Description ? Own(Items.Description(), Self)
                                     : Standard->get_accDescription(Self0(), Self);
        });
    }
    HRESULT STDMETHODCALLTYPE get_accRole(VARIANT Child, VARIANT* Out) override
    {
        return Number(Child, Out, &Item::Role, &IAccessible::get_accRole);
    }
    HRESULT STDMETHODCALLTYPE get_accState(VARIANT Child, VARIANT* Out) override
    {
        return Number(Child, Out, &Item::State, &IAccessible::get_accState);
    }
    HRESULT STDMETHODCALLTYPE get_accHelp(VARIANT, BSTR* Out) override
    {
        *Out = nullptr;
        // S_FALSE with a null string means there is nothing to tell, which is not a failure.
        return S_FALSE;
    }
    HRESULT STDMETHODCALLTYPE get_accHelpTopic(BSTR* File, VARIANT, long* Topic) override
    {
        *File = nullptr;
        *Topic = 0;
        return S_FALSE;
    }
    HRESULT STDMETHODCALLTYPE get_accKeyboardShortcut(VARIANT, BSTR* Out) override
    {
        *Out = nullptr;
        return S_FALSE;
    }
    HRESULT STDMETHODCALLTYPE get_accFocus(VARIANT* Out) override
    {
        return Standard ? Standard->get_accFocus(Out) : RPC_E_DISCONNECTED;
    }
    HRESULT STDMETHODCALLTYPE get_accSelection(VARIANT* Out) override
    {
        Out->vt = VT_EMPTY;
        return S_FALSE;
    }
    HRESULT STDMETHODCALLTYPE get_accDefaultAction(VARIANT, BSTR* Out) override
    {
        *Out = nullptr;
        return S_FALSE;
    }
    HRESULT STDMETHODCALLTYPE accSelect(long, VARIANT) override { return S_FALSE; }
    HRESULT STDMETHODCALLTYPE accLocation(long* Left, long* Top, long* Width, long* Height,
                                          VARIANT Child) override
    {
        if (!Window)
            return RPC_E_DISCONNECTED;
        if (IsSelf(Child))
            return Standard->accLocation(Left, Top, Width, Height, Child);
        if (!IsItem(Child))
            return E_INVALIDARG;
        RECT Where = Items.ItemAt(Child.lVal).Where;
        // The item's rectangle is in client coordinates; it is mapped as two corner points to the
        // screen's, which accLocation must give.
        MapWindowPoints(Window, nullptr, reinterpret_cast<POINT*>(&Where), 2);
        *Left = Where.left;
        *Top = Where.top;
        *Width = Where.right - Where.left;
        *Height = Where.bottom - Where.top;
        return S_OK;
    }
    HRESULT STDMETHODCALLTYPE accNavigate(long Direction, VARIANT Start, VARIANT* Out) override
    {
        Out->vt = VT_EMPTY;
        if (!Window)
            return RPC_E_DISCONNECTED;
        // 0 is no item, so a direction not handled for an item ends in S_FALSE like a step off the
        // list: with 3 items, next after 3 gives 4 and previous before 1 gives 0. In an empty list
        // the first child, 1, is already past Count.
        long Next = 0;
        const long Count = Items.Count();
        if (IsSelf(Start)) {
            if (Direction == NAVDIR_FIRSTCHILD)
                Next = 1;
            else if (Direction == NAVDIR_LASTCHILD)
                Next = Count;
            else
                return Standard->accNavigate(Direction, Start, Out);
        } else if (IsItem(Start)) {
            if (Direction == NAVDIR_NEXT || Direction == NAVDIR_DOWN)
                Next = Start.lVal + 1;
            else if (Direction == NAVDIR_PREVIOUS || Direction == NAVDIR_UP)
                Next = Start.lVal - 1;
        } else {
            return E_INVALIDARG;
        }
        if (Next < 1 || Next > Count)
            return S_FALSE;
        Out->vt = VT_I4;
        Out->lVal = Next;
        return S_OK;
    }
    HRESULT STDMETHODCALLTYPE accHitTest(long X, long Y, VARIANT* Out) override
    {
        Out->vt = VT_EMPTY;
        if (!Window)
            return RPC_E_DISCONNECTED;
        POINT At{X, Y};
        ScreenToClient(Window, &At);
        // The items later in the list lie in front.
        for (long Child = Items.Count(); Child >= 1; --Child)
            if (const RECT Where = Items.ItemAt(Child).Where; PtInRect(&Where, At)) {
                Out->vt = VT_I4;
                Out->lVal = Child;
                return S_OK;
            }
        return Standard->accHitTest(X, Y, Out);
    }
    HRESULT STDMETHODCALLTYPE accDoDefaultAction(VARIANT) override { return DISP_E_MEMBERNOTFOUND; }
    HRESULT STDMETHODCALLTYPE put_accName(VARIANT, BSTR) override { return E_NOTIMPL; }
    HRESULT STDMETHODCALLTYPE put_accValue(VARIANT, BSTR) override { return E_NOTIMPL; }

private:
    // Private, so that only Release can end the object: it cannot live on the stack or be deleted
    // by a holder.
    ~Accessible() = default;

    static VARIANT Self0()
    {
        VARIANT Self;
        Self.vt = VT_I4;
        Self.lVal = CHILDID_SELF;
        return Self;
    }
    static HRESULT Own(const std::wstring& Said, BSTR* Out)
    {
        *Out = Said.empty() ? nullptr : Bstr(Said);
        return Said.empty() ? S_FALSE : S_OK;
    }
    static bool IsSelf(const VARIANT& Child) { return Child.vt == VT_I4 && Child.lVal == CHILDID_SELF; }
    // Ids start at 1, since 0 is the window itself, and are checked against the count at the time
    // of the call: with 3 items, 3 passes and 4 does not.
    bool IsItem(const VARIANT& Child) const
    {
        return Child.vt == VT_I4 && Child.lVal >= 1 && Child.lVal <= Items.Count();
    }

    // Serves the name, value and description: Field picks the string of an item, FromStandard
    // answers for the window itself. Out is set to null first, so the early returns leave no stray
    // pointer. Own here is the type of the callable, not the function above.
    template <typename Own>
    HRESULT Text(const VARIANT& Child, BSTR* Out, std::wstring Item::*Field, Own FromStandard)
    {
        *Out = nullptr;
        if (!Window)
            return RPC_E_DISCONNECTED;
        if (IsSelf(Child))
            return FromStandard(Out);
        if (!IsItem(Child))
            return E_INVALIDARG;
        const std::wstring Said = Items.ItemAt(Child.lVal).*Field;
        if (Said.empty())
            return S_FALSE;
        *Out = Bstr(Said);
        return S_OK;
    }

    // Does for role and state what Text does for strings; where the object is detached or the
    // child unknown, Out is left as it was.
    HRESULT Number(const VARIANT& Child, VARIANT* Out, long Item::*Field,
                   HRESULT (STDMETHODCALLTYPE IAccessible::*FromStandard)(VARIANT, VARIANT*))
    {
        if (!Window)
            return RPC_E_DISCONNECTED;
        if (IsSelf(Child))
            return (Standard->*FromStandard)(Child, Out);
        if (!IsItem(Child))
            return E_INVALIDARG;
        Out->vt = VT_I4;
        Out->lVal = Items.ItemAt(Child.lVal).*Field;
        return S_OK;
    }

    // The first reference belongs to the window's Answering, which gives it up when the window is
    // destroyed.
    LONG References = 1;
    HWND Window;
    // A copy of its own, so it outlives the Answering that a destroyed window deletes.
    Source Items;
    IAccessible* Standard = nullptr;
};

namespace {

// What a window answers with, kept with the window and freed when it goes.
struct Answering {
    Source Items;
    Accessible* Made = nullptr;
};

LRESULT CALLBACK Answer(HWND Window, UINT Message, WPARAM W, LPARAM L, UINT_PTR, DWORD_PTR Data)
{
    auto* Of = reinterpret_cast<Answering*>(Data);
    // In a 64-bit process L may arrive without its sign extended, and OBJID_CLIENT is negative, so
    // the low 32 bits are compared.
    if (Message == WM_GETOBJECT && static_cast<long>(L) == OBJID_CLIENT) {
        if (!Of->Made)
            Of->Made = new Accessible(Window, Of->Items);
        return LresultFromObject(__uuidof(IAccessible), W, static_cast<IAccessible*>(Of->Made));
    }
    if (Message == WM_NCDESTROY) {
        // A screen reader may hold the object on: it answers nothing more.
        if (Of->Made) {
            // Detach comes first, because Release may delete the object.
            Of->Made->Detach();
            Of->Made->Release();
        }
        // The subclass goes before its data, so that no later message reaches the freed Answering;
        // this message still goes on to the window's own procedure below.
        RemoveWindowSubclass(Window, Answer, 0);
        delete Of;
    }
    return DefSubclassProc(Window, Message, W, L);
}

}  // namespace

void Answers(HWND Window, Source Items)
{
    // The Answering belongs to the subclass and is deleted at WM_NCDESTROY. Call this once for a
    // window, from its thread: a second call would replace the data and leave the first Answering
    // unfreed.
    SetWindowSubclass(Window, Answer, 0, reinterpret_cast<DWORD_PTR>(new Answering{std::move(Items)}));
}

// Child is an item's number from 1, or CHILDID_SELF. A reader may ask back at once through the
// object, so the Source must already give the new state.
void Notify(HWND Window, DWORD Event, long Child)
{
    NotifyWinEvent(Event, Window, OBJID_CLIENT, Child);
}

}  // namespace msaa
