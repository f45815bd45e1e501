/*
 * Checks the component kit from its binary layout up to the lifetime of its objects. Objects are
 * requested by id through CreateRegisteredInstance, and the tests follow their reference counts,
 * the singleton map and the shared counter of destroyed objects. A new singleton starts at a count
 * of 2, one for the caller and one for the map, while other objects start at 1. The map is shared
 * by the whole process, so the fixture empties it after each test.
 */
#include <gtest/gtest.h>

#include "KitClasses.h"
#include "common/SlotOf.h"

namespace {

class Kit : public ::testing::Test {
protected:
    // A singleton left in the map would carry its count into the next test, where the checks for
    // exactly 2 or for an empty map would fail.
    void TearDown() override { ReleaseSingletons(); }

    template <class T>
    T* Create(const GUID& id) {
        // Starts as a non-null dummy, so a creation that claims success without writing the result
        // does not pass for a null one.
        void* out = reinterpret_cast<void*>(1);
        EXPECT_EQ(1, CreateRegisteredInstance(id, &out));
        // A cast from void* adjusts nothing, so T has to be the interface whose pointer the id
        // yields.
        return static_cast<T*>(out);
    }
};

// Pins the virtual table order and the place of the count, so a reordered or inserted virtual
// method shows up here. IOVCInterface fills slots 0 to 6, which puts the first method of a derived
// interface at 7.
TEST_F(Kit, BaseHasSevenSlotsInOrderAndTheCountIsTheFirstField) {
    EXPECT_EQ(0, SlotOf(&IOVCInterface::QueryInterface));
    EXPECT_EQ(1, SlotOf(&IOVCInterface::AddRef));
    EXPECT_EQ(2, SlotOf(&IOVCInterface::Release));
    EXPECT_EQ(3, SlotOf(&IOVCInterface::ForceRelease));
    EXPECT_EQ(4, SlotOf(&IOVCInterface::GetRefCount));
    EXPECT_EQ(5, SlotOf(&IOVCInterface::GetRuntimeClass));
    EXPECT_EQ(6, SlotOf(&IOVCInterface::DeletingDestructor));
    EXPECT_EQ(7, SlotOf(&IKitValue::Value));
    EXPECT_EQ(8, SlotOf(&IKitValue2::Twice));
    EXPECT_EQ(0, SlotOf(&OVC_INTERFACE_RUNTIME_CLASS::CreateObject));
    EXPECT_EQ(1, SlotOf(&OVC_INTERFACE_RUNTIME_CLASS::IsSingleton));
    EXPECT_EQ(2, SlotOf(&OVC_INTERFACE_RUNTIME_CLASS::GetClassName));

    IKitValue2* single = Create<IKitValue2>(kIdSingleBase);
    // The count is expected right behind the virtual table pointer, so it is read one pointer size
    // into the object.
    long* firstField = reinterpret_cast<long*>(reinterpret_cast<char*>(single) + sizeof(void*));
    EXPECT_EQ(2, *firstField);
    single->AddRef();
    EXPECT_EQ(3, *firstField);
    // Two releases take the count from 3 to 1, the map's own reference, which TearDown gives back.
    single->Release();
    single->Release();
}

TEST_F(Kit, UnknownIdWritesNullAndFails) {
    void* out = reinterpret_cast<void*>(1);
    EXPECT_EQ(0, CreateRegisteredInstance(kIdNobody, &out));
    EXPECT_EQ(nullptr, out);
    // The id is a known one here, so the failure comes from the null result pointer alone.
    EXPECT_EQ(0, CreateRegisteredInstance(kIdSingleBase, nullptr));
}

TEST_F(Kit, SingletonIsSharedAndCountedWithTheMap) {
    IKitValue2* first = Create<IKitValue2>(kIdSingleBase);
    ASSERT_NE(nullptr, first);
    EXPECT_EQ(2, first->GetRefCount());  // the caller's and the map's
    // A different id of the same class finds the same map entry, so the count goes from 2 to 3 and
    // no second object is made.
    IKitValue2* second = Create<IKitValue2>(kIdSingleDerived);
    EXPECT_EQ(first, second);
    EXPECT_EQ(3, first->GetRefCount());
    EXPECT_EQ(2, second->Twice());
    EXPECT_STREQ(L"CKitSingle", first->GetRuntimeClass()->GetClassName());
    EXPECT_EQ(1, first->GetRuntimeClass()->IsSingleton());
    first->Release();
    second->Release();
}

TEST_F(Kit, ReleaseSingletonsDestroysAndANewRequestMakesANewInstance) {
    IKitValue2* first = Create<IKitValue2>(kIdSingleBase);
    // Leaves only the map's reference, so ReleaseSingletons brings the count to zero and the
    // destructor runs.
    first->Release();
    int before = KitCounters::destroyed();
    ReleaseSingletons();
    EXPECT_EQ(before + 1, KitCounters::destroyed());
    EXPECT_TRUE(ovc::Singletons().empty());
    IKitValue2* again = Create<IKitValue2>(kIdSingleBase);
    EXPECT_EQ(2, again->GetRefCount());
    again->Release();
}

TEST_F(Kit, LastReleaseOfASingletonForgetsItsEntry) {
    IKitValue2* obj = Create<IKitValue2>(kIdSingleBase);
    obj->Release();
    int before = KitCounters::destroyed();
    obj->Release();  // the map's reference
    EXPECT_EQ(before + 1, KitCounters::destroyed());
    // The entry has to go with the object, or the ReleaseSingletons in TearDown would use a
    // destroyed one.
    EXPECT_TRUE(ovc::Singletons().empty());
}

TEST_F(Kit, NonSingletonGivesNewObjectsStartingAtOne) {
    IKitValue2* a = Create<IKitValue2>(kIdManyBase);
    IKitValue2* b = Create<IKitValue2>(kIdManyDerived);
    ASSERT_NE(nullptr, a);
    EXPECT_NE(a, b);
    EXPECT_EQ(1, a->GetRefCount());
    EXPECT_EQ(20, b->Twice());
    EXPECT_TRUE(ovc::Singletons().empty());
    a->Release();
    b->Release();
}

TEST_F(Kit, FirstRegisteredClassAnswersASharedId) {
    IKitValue* obj = Create<IKitValue>(kIdShared);
    // CKitSingle returns 1 here, CKitMany would return 10.
    EXPECT_EQ(1, obj->Value());
    obj->Release();
}

TEST_F(Kit, QueryInterfaceAnswersOwnIdsAndRefusesOthers) {
    IKitValue2* many = Create<IKitValue2>(kIdManyBase);
    // A refused QueryInterface leaves the caller's pointer as it was, unlike
    // CreateRegisteredInstance, which writes null on an unknown id. The odd value makes the
    // difference visible.
    void* out = reinterpret_cast<void*>(0x1234);
    EXPECT_EQ(0, many->QueryInterface(kIdSingleBase, &out));
    EXPECT_EQ(reinterpret_cast<void*>(0x1234), out);
    EXPECT_EQ(0, many->QueryInterface(kIdManyBase, nullptr));
    for (const GUID* id : {&kIdManyBase, &kIdManyDerived}) {
        out = nullptr;
        EXPECT_EQ(1, many->QueryInterface(*id, &out));
        EXPECT_EQ(many, out);
    }
    // One from creation and one from each of the two granted queries; the refused ones added
    // nothing.
    EXPECT_EQ(3, many->GetRefCount());
    many->ForceRelease();
}

TEST_F(Kit, ForceReleaseDestroysAtOnce) {
    int before = KitCounters::destroyed();
    IKitValue2* one = Create<IKitValue2>(kIdManyBase);
    one->ForceRelease();
    EXPECT_EQ(before + 1, KitCounters::destroyed());
    IKitValue2* three = Create<IKitValue2>(kIdManyBase);
    three->AddRef();
    three->AddRef();
    // The count stands at 3 here, so a plain Release would have left the object alive.
    three->ForceRelease();
    EXPECT_EQ(before + 2, KitCounters::destroyed());
}

TEST_F(Kit, SecondInterfaceIsASubObjectSharingTheCount) {
    void* out = nullptr;
    ASSERT_EQ(1, CreateRegisteredInstance(kIdMultiSide, &out));
    IKitSide* side = static_cast<IKitSide*>(out);
    EXPECT_EQ(7, side->Side());
    void* mainOut = nullptr;
    ASSERT_EQ(1, side->QueryInterface(kIdMultiMain, &mainOut));
    IKitValue* main = static_cast<IKitValue*>(mainOut);
    EXPECT_EQ(100, main->Value());
    // Compared as void*, so the raw addresses count: the two interfaces are separate sub-objects
    // of one CKitMulti.
    EXPECT_NE(static_cast<void*>(side), static_cast<void*>(main));
    // The caller's, the map's and the one from QueryInterface, read through the other interface
    // than the one first handed out.
    EXPECT_EQ(3, main->GetRefCount());
    // The map's entry is found through either pointer.
    void* again = nullptr;
    ASSERT_EQ(1, CreateRegisteredInstance(kIdMultiSide, &again));
    EXPECT_EQ(side, again);
    // The repeated request raised the count to 4. These two bring it to 2, and the release through
    // main leaves the map's.
    side->Release();
    side->Release();
    int before = KitCounters::destroyed();
    main->Release();
    EXPECT_EQ(before, KitCounters::destroyed());  // the map still holds one
    ReleaseSingletons();
    EXPECT_EQ(before + 1, KitCounters::destroyed());
}

TEST_F(Kit, ClassesThatMakeNoObjectFailWithoutThrowing) {
    // Covers a throwing singleton, a throwing class of many objects and a factory that returns
    // null. Each has to end in 0 and a null pointer, with no exception reaching the caller.
    for (const GUID* id : {&kIdThrowsOne, &kIdThrowsMany, &kIdNoObject}) {
        void* out = reinterpret_cast<void*>(1);
        EXPECT_EQ(0, CreateRegisteredInstance(*id, &out));
        EXPECT_EQ(nullptr, out);
    }
    EXPECT_TRUE(ovc::Singletons().empty());
    // The factory itself reports that it made nothing.
    IOVCInterface* made = nullptr;
    EXPECT_EQ(0, CKitNoObject::RuntimeClass().CreateObject(kIdNoObject, &made));
    EXPECT_EQ(nullptr, made);
    EXPECT_EQ(0, CKitThrowsMany::RuntimeClass().CreateObject(kIdThrowsMany, &made));
    EXPECT_EQ(nullptr, made);
    // An existing object is still answered for its ids.
    IKitValue2* many = Create<IKitValue2>(kIdManyBase);
    // CreateObject also reads this argument: with an object already in it, the call answers for
    // that object instead of making a new one.
    IOVCInterface* self = many;
    EXPECT_EQ(1, CKitMany::RuntimeClass().CreateObject(kIdManyDerived, &self));
    EXPECT_EQ(static_cast<IOVCInterface*>(many), self);
    many->Release();
}

TEST_F(Kit, OnlyObjectsOfSingletonClassesTouchTheSingletonMap) {
    // An entry filed under the class of many objects (which never has one)
    // shows whether the last Release of such an object reached the map: it
    // may come on a worker thread while the map is in use elsewhere.
    IKitValue2* single = Create<IKitValue2>(kIdSingleBase);
    // Filed without an AddRef, so this entry owns no reference. It has to be erased by hand below,
    // or ReleaseSingletons would release single once too often.
    ovc::Singletons()[&CKitMany::RuntimeClass()] = single;
    Create<IKitValue2>(kIdManyBase)->Release();
    EXPECT_EQ(1u, ovc::Singletons().count(&CKitMany::RuntimeClass()));
    ovc::Singletons().erase(&CKitMany::RuntimeClass());
    single->Release();

    // A singleton entered under its second interface is still forgotten by
    // its own last Release.
    void* out = nullptr;
    ASSERT_EQ(1, CreateRegisteredInstance(kIdMultiSide, &out));
    IKitSide* side = static_cast<IKitSide*>(out);
    // Takes the count from 2 to 1, so the entry must still be there.
    side->Release();
    EXPECT_EQ(1u, ovc::Singletons().count(&CKitMulti::RuntimeClass()));
    side->Release();  // the map's
    EXPECT_EQ(0u, ovc::Singletons().count(&CKitMulti::RuntimeClass()));
}

}  // namespace
