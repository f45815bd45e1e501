// Small component classes that exercise the kit inside the test program.
#pragma once

#include <new>
#include <stdexcept>

#include "ovc/OVCObject.h"

// {6E1C3B0A-0001-4B7A-9D1E-1A2B3C4D5E01} and so on: test-only ids.
inline const GUID kIdSingleBase = {
    0x6e1c3b0a, 0x0001, 0x4b7a, {0x9d, 0x1e, 0x1a, 0x2b, 0x3c, 0x4d, 0x5e, 0x01}};
inline const GUID kIdSingleDerived = {
    0x6e1c3b0a, 0x0002, 0x4b7a, {0x9d, 0x1e, 0x1a, 0x2b, 0x3c, 0x4d, 0x5e, 0x02}};
inline const GUID kIdManyBase = {
    0x6e1c3b0a, 0x0003, 0x4b7a, {0x9d, 0x1e, 0x1a, 0x2b, 0x3c, 0x4d, 0x5e, 0x03}};
inline const GUID kIdManyDerived = {
    0x6e1c3b0a, 0x0004, 0x4b7a, {0x9d, 0x1e, 0x1a, 0x2b, 0x3c, 0x4d, 0x5e, 0x04}};
// Listed by both CKitSingle and CKitMany, so a request for it shows which registered class is
// asked first.
inline const GUID kIdShared = {
    0x6e1c3b0a, 0x0005, 0x4b7a, {0x9d, 0x1e, 0x1a, 0x2b, 0x3c, 0x4d, 0x5e, 0x05}};
inline const GUID kIdMultiMain = {
    0x6e1c3b0a, 0x0006, 0x4b7a, {0x9d, 0x1e, 0x1a, 0x2b, 0x3c, 0x4d, 0x5e, 0x06}};
inline const GUID kIdMultiSide = {
    0x6e1c3b0a, 0x0007, 0x4b7a, {0x9d, 0x1e, 0x1a, 0x2b, 0x3c, 0x4d, 0x5e, 0x07}};
inline const GUID kIdThrowsOne = {
    0x6e1c3b0a, 0x0008, 0x4b7a, {0x9d, 0x1e, 0x1a, 0x2b, 0x3c, 0x4d, 0x5e, 0x08}};
inline const GUID kIdThrowsMany = {
    0x6e1c3b0a, 0x0009, 0x4b7a, {0x9d, 0x1e, 0x1a, 0x2b, 0x3c, 0x4d, 0x5e, 0x09}};
inline const GUID kIdNoObject = {
    0x6e1c3b0a, 0x000a, 0x4b7a, {0x9d, 0x1e, 0x1a, 0x2b, 0x3c, 0x4d, 0x5e, 0x0a}};
// In no AnswersId list, so a lookup of it has to fail.
inline const GUID kIdNobody = {
    0x6e1c3b0a, 0x00ff, 0x4b7a, {0x9d, 0x1e, 0x1a, 0x2b, 0x3c, 0x4d, 0x5e, 0xff}};

class IKitValue : public IOVCInterface {
public:
    virtual int Value() = 0;
};
// Extends IKitValue by single inheritance, so Twice takes the slot after Value and one pointer
// serves as either interface.
class IKitValue2 : public IKitValue {
public:
    virtual int Twice() = 0;
};
// Derives from IOVCInterface on its own. A class with both IKitValue and IKitSide therefore holds
// two IOVCInterface sub-objects at different addresses.
class IKitSide : public IOVCInterface {
public:
    virtual int Side() = 0;
};

// Shared by the destructors of CKitSingle, CKitMany and CKitMulti. The number only grows, so a
// test notes it first and checks the difference.
struct KitCounters {
    // The static sits in an inline member function, so all source files that include this header
    // share one counter.
    static int& destroyed() {
        static int n = 0;
        return n;
    }
};

class CKitSingle final : public ovc::OVCObject<CKitSingle, IKitValue2> {
    OVC_DECLARE_RUNTIME_CLASS(CKitSingle)
public:
    // Static, so a class can be asked about an id before any object of it exists.
    static bool AnswersId(const GUID& id) {
        return ovc::IdIn(id, {&kIdSingleBase, &kIdSingleDerived, &kIdShared});
    }
    int Value() override { return 1; }
    int Twice() override { return 2; }
    ~CKitSingle() override { ++KitCounters::destroyed(); }
};

class CKitMany final : public ovc::OVCObject<CKitMany, IKitValue2, ovc::InterlockedCount> {
    OVC_DECLARE_RUNTIME_CLASS(CKitMany)
public:
    static bool AnswersId(const GUID& id) {
        return ovc::IdIn(id, {&kIdManyBase, &kIdManyDerived, &kIdShared});
    }
    int Value() override { return 10; }
    int Twice() override { return 20; }
    ~CKitMany() override { ++KitCounters::destroyed(); }
};

class CKitMulti final
    : public ovc::OVCObjectMulti<CKitMulti, ovc::PlainCount, IKitValue, IKitSide> {
    OVC_DECLARE_RUNTIME_CLASS(CKitMulti)
public:
    static bool AnswersId(const GUID& id) { return ovc::IdIn(id, {&kIdMultiMain, &kIdMultiSide}); }
    // Makes no check of its own: an id other than kIdMultiSide gets Identity(), even one that
    // AnswersId refuses.
    void* InterfaceFor(const GUID& id) {
        // The cast moves the pointer to the IKitSide sub-object. The result travels as void*, so a
        // later cast could not make that adjustment, and calls would go through the wrong virtual
        // table.
        if (IsEqualGUID(id, kIdMultiSide)) return static_cast<IKitSide*>(this);
        return Identity();
    }
    int Value() override { return 100; }
    int Side() override { return 7; }
    ~CKitMulti() override { ++KitCounters::destroyed(); }
};

// Classes whose objects cannot be made: a constructor that throws (a
// singleton and a class of many objects) and one that makes no object at all
// (like items that only a manager hands out).
class CKitThrowsOne final : public ovc::OVCObject<CKitThrowsOne, IKitValue> {
    OVC_DECLARE_RUNTIME_CLASS(CKitThrowsOne)
public:
    static bool AnswersId(const GUID& id) { return ovc::IdIn(id, {&kIdThrowsOne}); }
    // Throws before an object is complete, so ~CKitThrowsOne never runs and there is nothing to
    // hand out or keep in the map.
    CKitThrowsOne() { throw std::bad_alloc(); }
    int Value() override { return 0; }
};

class CKitThrowsMany final : public ovc::OVCObject<CKitThrowsMany, IKitValue> {
    OVC_DECLARE_RUNTIME_CLASS(CKitThrowsMany)
public:
    static bool AnswersId(const GUID& id) { return ovc::IdIn(id, {&kIdThrowsMany}); }
    // Not a std::bad_alloc, so a creation path that handles only failed allocation would let this
    // one through.
    CKitThrowsMany() { throw std::runtime_error("no object"); }
    int Value() override { return 0; }
};

class CKitNoObject final : public ovc::OVCObject<CKitNoObject, IKitValue> {
    OVC_DECLARE_RUNTIME_CLASS(CKitNoObject)
public:
    static bool AnswersId(const GUID& id) { return ovc::IdIn(id, {&kIdNoObject}); }
    // Reports failure by a null return instead of an exception, which CreateObject has to turn
    // into 0 and a null result.
    static IOVCInterface* CreateForId(const GUID&) { return nullptr; }
    int Value() override { return 0; }
};
