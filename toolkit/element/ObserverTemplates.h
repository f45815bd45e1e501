// Binding of the observer interfaces to member functions of an owner class.
// The binders hold no reference on the owner and do not unregister
// themselves: an owner removes its observers before it is destroyed.
#pragma once
#include "element/Observers.h"

// Routes both event calls to member functions of one owner, so a class can listen without deriving
// from the interface. Frame senders and other elements have separate callbacks, and either may
// stay null.
template <class T>
class TXEventObserver : public IEventObserver {
public:
    typedef int (T::*FrameCallback)(int id, CXFrame* sender, int param);
    typedef int (T::*ElementCallback)(int id, CXElement* sender, int param);

    int OnFrameEvent(int id, CXFrame* sender, int param) override {
        // An unbound owner or callback answers -1 instead of being called. DeliverEvent returns
        // the last observer's result, so an unbound observer that comes last makes the whole
        // delivery return -1.
        if (!m_owner || !m_frameCallback) return -1;
        return (m_owner->*m_frameCallback)(id, sender, param);
    }
    int OnElementEvent(int id, CXElement* sender, int param) override {
        if (!m_owner || !m_elementCallback) return -1;
        return (m_owner->*m_elementCallback)(id, sender, param);
    }

    T* m_owner = nullptr;
    FrameCallback m_frameCallback = nullptr;
    ElementCallback m_elementCallback = nullptr;
};

// Adds binding to the plain observer, either at construction or later through Bind; a
// default-constructed one answers -1 until then.
template <class T>
class TXEventObserverObj : public TXEventObserver<T> {
public:
    typedef typename TXEventObserver<T>::FrameCallback FrameCallback;
    typedef typename TXEventObserver<T>::ElementCallback ElementCallback;

    TXEventObserverObj() {}
    TXEventObserverObj(T* owner, FrameCallback onFrame, ElementCallback onElement = nullptr) {
        Bind(owner, onFrame, onElement);
    }
    // Replaces all three values at once, so binding again without onElement also clears an earlier
    // element callback.
    void Bind(T* owner, FrameCallback onFrame, ElementCallback onElement = nullptr) {
        // The base class depends on T, so its members are found only through this->.
        this->m_owner = owner;
        this->m_frameCallback = onFrame;
        this->m_elementCallback = onElement;
    }
};

// One callback serves each name the observer is registered for, so an owner that listens to
// several must compare the name, as CXElement::OnAsyncEvent does.
template <class T>
class TGeneralObserver : public IGeneralObserver {
public:
    typedef int (T::*Callback)(std::wstring name, int param);

    int OnNotify(std::wstring name, int param) override {
        if (!m_owner || !m_callback) return -1;
        return (m_owner->*m_callback)(name, param);
    }

    T* m_owner = nullptr;
    Callback m_callback = nullptr;
};

template <class T>
class TGeneralObserverObj : public TGeneralObserver<T> {
public:
    typedef typename TGeneralObserver<T>::Callback Callback;

    TGeneralObserverObj() {}
    TGeneralObserverObj(T* owner, Callback callback) { Bind(owner, callback); }
    void Bind(T* owner, Callback callback) {
        this->m_owner = owner;
        this->m_callback = callback;
    }
};

// Passes window messages on to the owner, with the same -1 answer while unbound.
template <class T>
class TXMessageObserver : public IMessageObserver {
public:
    typedef int (T::*Callback)(CXFrame* sender, UINT msg, WPARAM wParam, LPARAM lParam,
                               BOOL* handled);

    int OnMessage(CXFrame* sender, UINT msg, WPARAM wParam, LPARAM lParam, BOOL* handled) override {
        if (!m_owner || !m_callback) return -1;
        // The handled pointer goes through untouched, so the callback writes straight into the
        // caller's flag.
        return (m_owner->*m_callback)(sender, msg, wParam, lParam, handled);
    }

    T* m_owner = nullptr;
    Callback m_callback = nullptr;
};

template <class T>
class TXMessageObserverObj : public TXMessageObserver<T> {
public:
    typedef typename TXMessageObserver<T>::Callback Callback;

    TXMessageObserverObj() {}
    TXMessageObserverObj(T* owner, Callback callback) { Bind(owner, callback); }
    void Bind(T* owner, Callback callback) {
        this->m_owner = owner;
        this->m_callback = callback;
    }
};
