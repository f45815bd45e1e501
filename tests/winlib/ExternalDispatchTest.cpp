// window.external's dispatch object: only the methods of its table.
#include <gtest/gtest.h>

#include <vector>

#include "WlExternalDispatch.h"

namespace {

// The ids are what GetIDsOfNames hands out and what Owner is called with. They are neither
// adjacent nor sorted, so an index into the table cannot pass for an id.
const wl::ExternalMethod kMethods[] = {{L"ORV_Notify", 601}, {L"Other", 7}};

// Receives the calls that the dispatch object lets through. It notes the id and the argument count
// of each, so a test can tell a refused call (nothing noted) from one that was passed on.
struct Owner {
    std::vector<DISPID> calls;
    std::vector<UINT> argCounts;
    HRESULT OnExternalCall(DISPID id, DISPPARAMS* params, VARIANT* result) {
        calls.push_back(id);
        argCounts.push_back(params->cArgs);
        // A caller that wants no value passes a null result, so the pointer is tested before the
        // write.
        if (result) {
            V_VT(result) = VT_I4;
            V_I4(result) = 42;
        }
        return S_OK;
    }
};

typedef wl::CExternalDispatch<0, Owner> External;

// Owns the one reference the new object starts with and gives it up by Release, not delete, since
// others may hold references too. Each test declares it after its Owner, so it is released while
// the owner still exists. The 2 is the number of entries in kMethods and must follow it.
struct Held {
    External* object;
    explicit Held(Owner* owner) : object(new External(owner, kMethods, 2)) {}
    ~Held() { object->Release(); }
};

// The id starts as 12345, which no case expects, so a call that leaves it unwritten shows up as a
// mismatch.
DISPID IdOf(IDispatch* dispatch, const wchar_t* name, HRESULT* hr = nullptr) {
    LPOLESTR names[1] = {const_cast<LPOLESTR>(name)};
    DISPID id = 12345;
    const HRESULT rc = dispatch->GetIDsOfNames(IID_NULL, names, 1, 0, &id);
    if (hr) *hr = rc;
    return id;
}

}  // namespace

TEST(ExternalDispatch, NamesOfTheTableIgnoringCaseAndNoOthers) {
    Owner owner;
    Held held(&owner);
    struct Case {
        const wchar_t* name;
        DISPID id;
        HRESULT hr;
    } cases[] = {
        {L"ORV_Notify", 601, S_OK},
        {L"orv_notify", 601, S_OK},
        {L"ORV_NOTIFY", 601, S_OK},
        {L"other", 7, S_OK},
        {L"Foo", DISPID_UNKNOWN, DISP_E_UNKNOWNNAME},
        {L"ORV_Notify ", DISPID_UNKNOWN, DISP_E_UNKNOWNNAME},
        {L"", DISPID_UNKNOWN, DISP_E_UNKNOWNNAME},
    };
    // The whole name has to match apart from case: the entry with a trailing blank is unknown
    // although the rest of it is in the table.
    for (const Case& c : cases) {
        HRESULT hr = E_FAIL;
        EXPECT_EQ(IdOf(held.object, c.name, &hr), c.id) << c.name;
        EXPECT_EQ(hr, c.hr) << c.name;
    }

    // Each name of a list gets its own answer; one unknown fails the call.
    for (bool fooFirst : {false, true}) {
        // With fooFirst false the ids come out as 601, DISPID_UNKNOWN, with true the other way
        // round. The second order shows that the lookup goes on after an unknown name.
        LPOLESTR names[2] = {const_cast<LPOLESTR>(L"ORV_Notify"), const_cast<LPOLESTR>(L"Foo")};
        if (fooFirst) std::swap(names[0], names[1]);
        DISPID ids[2] = {0, 0};
        EXPECT_EQ(held.object->GetIDsOfNames(IID_NULL, names, 2, 0, ids), DISP_E_UNKNOWNNAME);
        EXPECT_EQ(ids[fooFirst ? 1 : 0], 601);
        EXPECT_EQ(ids[fooFirst ? 0 : 1], DISPID_UNKNOWN);
    }
    EXPECT_EQ(held.object->GetIDsOfNames(IID_NULL, nullptr, 1, 0, nullptr), E_POINTER);
}

TEST(ExternalDispatch, InvokeCallsTheOwnerOnlyForMethodsOfTheTable) {
    Owner owner;
    Held held(&owner);
    VARIANT args[1];
    VariantInit(&args[0]);
    DISPPARAMS params = {args, nullptr, 1, 0};
    VARIANT result;
    VariantInit(&result);

    // 600 lies one below a real id, -1 is DISPID_UNKNOWN and 0 is DISPID_VALUE. The other
    // arguments are valid, so only the id can be the reason for the refusal.
    for (DISPID id : {600, -1, 0})
        EXPECT_EQ(held.object->Invoke(id, IID_NULL, 0, DISPATCH_METHOD, &params, &result, nullptr,
                                      nullptr),
                  DISP_E_MEMBERNOTFOUND)
            << id;
    // A known id is still refused when it is used as a property to be set.
    EXPECT_EQ(held.object->Invoke(601, IID_NULL, 0, DISPATCH_PROPERTYPUT, &params, nullptr, nullptr,
                                  nullptr),
              DISP_E_MEMBERNOTFOUND);
    // The owner reads params->cArgs unchecked, so null parameters have to be stopped before the
    // call.
    EXPECT_EQ(
        held.object->Invoke(601, IID_NULL, 0, DISPATCH_METHOD, nullptr, nullptr, nullptr, nullptr),
        E_INVALIDARG);
    EXPECT_TRUE(owner.calls.empty());

    // Script engines commonly set both flags when the value of a call is used, so the extra flag
    // must not hide the method.
    EXPECT_EQ(held.object->Invoke(601, IID_NULL, 0, DISPATCH_METHOD | DISPATCH_PROPERTYGET, &params,
                                  &result, nullptr, nullptr),
              S_OK);
    EXPECT_EQ(
        held.object->Invoke(7, IID_NULL, 0, DISPATCH_METHOD, &params, nullptr, nullptr, nullptr),
        S_OK);
    EXPECT_EQ(owner.calls, (std::vector<DISPID>{601, 7}));
    EXPECT_EQ(V_VT(&result), VT_I4);
}

TEST(ExternalDispatch, NamedArgumentsOtherThanThisAreRefused) {
    Owner owner;
    Held held(&owner);
    VARIANT args[3];
    for (VARIANT& v : args) VariantInit(&v);
    // Script engines may pass the object itself as a named argument, DISPID_THIS. Named arguments
    // come first in the array and count in cArgs, so 3 arguments with 1 named leave 2 positional
    // ones.
    DISPID named[1] = {DISPID_THIS};
    DISPPARAMS withThis = {args, named, 3, 1};
    EXPECT_EQ(held.object->Invoke(601, IID_NULL, 0, DISPATCH_METHOD, &withThis, nullptr, nullptr,
                                  nullptr),
              S_OK);
    ASSERT_EQ(owner.argCounts.size(), 1u);
    EXPECT_EQ(owner.argCounts[0], 2u);  // the positional ones

    DISPID other[1] = {5};
    DISPPARAMS withOther = {args, other, 3, 1};
    EXPECT_EQ(held.object->Invoke(601, IID_NULL, 0, DISPATCH_METHOD, &withOther, nullptr, nullptr,
                                  nullptr),
              DISP_E_NONAMEDARGS);
    // More named arguments than arguments: 1 - 2 would wrap around in the unsigned counts, so the
    // counts themselves must be refused.
    DISPPARAMS tooMany = {args, named, 1, 2};
    EXPECT_EQ(
        held.object->Invoke(601, IID_NULL, 0, DISPATCH_METHOD, &tooMany, nullptr, nullptr, nullptr),
        E_INVALIDARG);
    EXPECT_EQ(owner.calls.size(), 1u);
}

TEST(ExternalDispatch, CutOffFromItsOwnerItStillAnswers) {
    Owner owner;
    Held held(&owner);
    // This second reference is given back by the Release at the end of the test, the first one by
    // Held.
    held.object->AddRef();  // as a document would hold it
    held.object->Cut();
    DISPPARAMS none = {nullptr, nullptr, 0, 0};
    // After Cut a call succeeds without reaching the owner, so a page that still holds the object
    // gets no error. Names are looked up in the table, which needs no owner.
    EXPECT_EQ(
        held.object->Invoke(601, IID_NULL, 0, DISPATCH_METHOD, &none, nullptr, nullptr, nullptr),
        S_OK);
    EXPECT_TRUE(owner.calls.empty());
    EXPECT_EQ(IdOf(held.object, L"ORV_Notify"), 601);
    held.object->Release();
}
