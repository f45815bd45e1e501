/*
 * Builds the runtime class objects of the kit's test classes and registers them through static
 * objects during static initialization.
 */
#include "KitClasses.h"

// The last argument is the singleton flag: with 1 one instance is shared through the map, with 0
// each request makes a new object.
OVC_IMPLEMENT_RUNTIME_CLASS(CKitSingle, L"CKitSingle", 1)
OVC_IMPLEMENT_RUNTIME_CLASS(CKitMany, L"CKitMany", 0)
OVC_IMPLEMENT_RUNTIME_CLASS(CKitMulti, L"CKitMulti", 1)
OVC_IMPLEMENT_RUNTIME_CLASS(CKitThrowsOne, L"CKitThrowsOne", 1)
OVC_IMPLEMENT_RUNTIME_CLASS(CKitThrowsMany, L"CKitThrowsMany", 0)
OVC_IMPLEMENT_RUNTIME_CLASS(CKitNoObject, L"CKitNoObject", 0)

// Registration order decides which class answers the shared id.
static ovc::AutoRegister AutoRegisterSingle(&CKitSingle::RuntimeClass());
// CKitMany lists kIdShared too, so it has to register after CKitSingle.
static ovc::AutoRegister AutoRegisterMany(&CKitMany::RuntimeClass());
static ovc::AutoRegister AutoRegisterMulti(&CKitMulti::RuntimeClass());
static ovc::AutoRegister AutoRegisterThrowsOne(&CKitThrowsOne::RuntimeClass());
static ovc::AutoRegister AutoRegisterThrowsMany(&CKitThrowsMany::RuntimeClass());
static ovc::AutoRegister AutoRegisterNoObject(&CKitNoObject::RuntimeClass());
