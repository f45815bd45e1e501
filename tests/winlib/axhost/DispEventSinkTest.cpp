// Event sinks connected to the stand-in's DWebBrowserEvents2 point.
#include <gtest/gtest.h>

#include <exdisp.h>
#include <exdispid.h>

#include <functional>
#include <vector>

#include "StandInLoader.h"
#include "WlComBstr.h"
#include "WlComPtr.h"
#include "WlDispEventSink.h"

namespace {

// Records the id and the argument count before it runs the callback, so the event is already
// counted when the callback deletes the sink.
struct Handler : wl::IDispEventHandler {
    std::vector<DISPID> ids;
    std::vector<UINT> argCounts;
    std::function<void()> during;
    void OnDispEvent(DISPID id, DISPPARAMS* params) override {
        ids.push_back(id);
        // 99 marks a null params pointer, which then cannot pass for the counts of 7 and 0 that
        // the tests expect.
        argCounts.push_back(params ? params->cArgs : 99);
        if (during) during();
    }
};

class DispEventSinkTest : public ::testing::Test {
protected:
    void SetUp() override {
        CoInitialize(nullptr);
        wl::CComPtr<IUnknown> control;
        ASSERT_EQ(webstandin::CreateStandIn(CLSID_WebBrowser, &control), S_OK);
        control.QueryInterface(&m_standIn);
        ASSERT_TRUE(m_standIn);
    }
    void TearDown() override {
        // Released by hand because the member's own destructor runs only after TearDown, when
        // CoUninitialize has already been called.
        m_standIn.Release();
        CoUninitialize();
    }
    LONG Connections() {
        // Starts at -1 so that a call that fails without writing the count matches neither 0 nor
        // 1.
        LONG count = -1;
        m_standIn->GetConnectionCount(&count);
        return count;
    }
    void Fire(DISPID id) {
        wl::CComBSTR address(L"https://pages.quenlow.invalid/");
        VARIANT_BOOL cancel = VARIANT_FALSE;
        m_standIn->FireNavigationEvent(id, address, &cancel);
    }
    wl::CComPtr<IWebStandIn> m_standIn;
};

}  // namespace

TEST_F(DispEventSinkTest, ConnectedSinkGetsEachEventWithItsArgumentsUntilDisconnected) {
    Handler handler;
    wl::CDispEventSink sink(DIID_DWebBrowserEvents2, &handler);
    EXPECT_FALSE(sink.IsConnected());
    EXPECT_EQ(sink.Advise(m_standIn), S_OK);
    EXPECT_EQ(sink.Advise(m_standIn), S_FALSE);  // once only
    EXPECT_TRUE(sink.IsConnected());
    EXPECT_EQ(Connections(), 1);

    Fire(DISPID_BEFORENAVIGATE2);
    Fire(DISPID_DOWNLOADCOMPLETE);
    EXPECT_EQ(handler.ids, (std::vector<DISPID>{DISPID_BEFORENAVIGATE2, DISPID_DOWNLOADCOMPLETE}));
    // The argument counts show that the parameters arrive with their event: seven for
    // BeforeNavigate2, none for DownloadComplete.
    EXPECT_EQ(handler.argCounts, (std::vector<UINT>{7, 0}));

    EXPECT_EQ(sink.Unadvise(), S_OK);
    EXPECT_EQ(sink.Unadvise(), S_FALSE);
    EXPECT_EQ(Connections(), 0);
    // Fired with no connection left, so the two ids recorded before must stay the only ones.
    Fire(DISPID_DOCUMENTCOMPLETE);
    EXPECT_EQ(handler.ids.size(), 2u);
}

TEST_F(DispEventSinkTest, SinkDestroyedOrDisconnectedDuringAnEventIsSafe) {
    Handler handler;
    auto* sink = new wl::CDispEventSink(DIID_DWebBrowserEvents2, &handler);
    ASSERT_EQ(sink->Advise(m_standIn), S_OK);
    // Deletes the sink while the source is still inside its call to it. The pointer is cleared so
    // that a second run of the callback would delete null, which does nothing.
    handler.during = [&] {
        delete sink;
        sink = nullptr;
    };
    Fire(DISPID_NAVIGATECOMPLETE2);
    EXPECT_EQ(handler.ids.size(), 1u);
    // No Unadvise was called here, so a count of 0 means that the sink's destruction ended the
    // connection.
    EXPECT_EQ(Connections(), 0);
    Fire(DISPID_NAVIGATECOMPLETE2);
    EXPECT_EQ(handler.ids.size(), 1u);
}

TEST_F(DispEventSinkTest, SourcesWithoutThePointAreRefused) {
    Handler handler;
    wl::CDispEventSink other(DIID_DWebBrowserEvents, &handler);  // the old event set
    EXPECT_TRUE(FAILED(other.Advise(m_standIn)));
    EXPECT_FALSE(other.IsConnected());
    wl::CDispEventSink sink(DIID_DWebBrowserEvents2, &handler);
    EXPECT_EQ(sink.Advise(nullptr), E_POINTER);
    // A source that refuses each interface it is asked for, so Advise has to hand on its
    // E_NOINTERFACE. It lives on the stack, so its reference counting is constant and deletes
    // nothing.
    struct Plain : IUnknown {
        HRESULT STDMETHODCALLTYPE QueryInterface(REFIID, void** out) override {
            *out = nullptr;
            return E_NOINTERFACE;
        }
        ULONG STDMETHODCALLTYPE AddRef() override { return 1; }
        ULONG STDMETHODCALLTYPE Release() override { return 1; }
    } plain;
    EXPECT_EQ(sink.Advise(&plain), E_NOINTERFACE);
}
