// Small component classes that exercise the kit inside the test program.
#pragma once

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
inline const GUID kIdShared = {
    0x6e1c3b0a, 0x0005, 0x4b7a, {0x9d, 0x1e, 0x1a, 0x2b, 0x3c, 0x4d, 0x5e, 0x05}};
inline const GUID kIdMultiMain = {
    0x6e1c3b0a, 0x0006, 0x4b7a, {0x9d, 0x1e, 0x1a, 0x2b, 0x3c, 0x4d, 0x5e, 0x06}};
inline const GUID kIdMultiSide = {
    0x6e1c3b0a, 0x0007, 0x4b7a, {0x9d, 0x1e, 0x1a, 0x2b, 0x3c, 0x4d, 0x5e, 0x07}};
inline const GUID kIdNobody = {
    0x6e1c3b0a, 0x00ff, 0x4b7a, {0x9d, 0x1e, 0x1a, 0x2b, 0x3c, 0x4d, 0x5e, 0xff}};

class IKitValue : public IOVCInterface {
public:
    virtual int Value() = 0;
};
class IKitValue2 : public IKitValue {
public:
    virtual int Twice() = 0;
};
class IKitSide : public IOVCInterface {
public:
    virtual int Side() = 0;
};

struct KitCounters {
    static int& destroyed() {
        static int n = 0;
        return n;
    }
};

class CKitSingle final : public ovc::OVCObject<CKitSingle, IKitValue2> {
    OVC_DECLARE_RUNTIME_CLASS(CKitSingle)
public:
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
    void* InterfaceFor(const GUID& id) {
        if (IsEqualGUID(id, kIdMultiSide)) return static_cast<IKitSide*>(this);
        return Identity();
    }
    int Value() override { return 100; }
    int Side() override { return 7; }
    ~CKitMulti() override { ++KitCounters::destroyed(); }
};
