#include "tst_zvsdk_engine.h"

#include <set>

using namespace zv::engine;

namespace {

// The remote streams among the frames delivered so far (stream indices), the local camera and content left out;
// every frame goes back.
std::set<int> remoteStreams(IZVEngine *engine, std::vector<ZVFrame> frames)
{
    std::set<int> out;
    for (ZVFrame &f : frames) {
        if (f.isRemote && f.streamType == ZV_STREAM_VIDEO)
            out.insert(f.streamIndex);
        engine->releaseFrame(f);
    }
    return out;
}

} // namespace

void TstZvsdkEngine::receiveLimitLastsUntilTheNextLayout()
{
    QCOMPARE(m_engine->enableVideoRender(1, 1, 1, 1, 1, 13), 0);
    QVERIFY(loginAlice());
    QCOMPARE(m_engine->joinConference("1001", 1, "Me", nullptr, "", 0), 0);
    ZVLayoutRequest request;
    request.mode = 1;
    request.max_type = 901;
    QCOMPARE(m_engine->setLayout(request), 0);
    QVERIFY(m_ctl->advance(200));
    const int sites = m_rec->lastLayout().sites_size;
    QVERIFY(sites > 2);
    QCOMPARE(remoteStreams(m_engine, m_rec->takeFrames()).size(), size_t(sites));

    // The client limits what it receives: two streams, the first two sites.
    ZVVideoCapacity capacity;
    capacity.max_streams = 2;
    QCOMPARE(m_engine->setRecvVideoCapacity(capacity), 0);
    QVERIFY(m_ctl->advance(200));
    QCOMPARE(remoteStreams(m_engine, m_rec->takeFrames()), (std::set<int>{0, 1}));
    // A pin keeps the limit; a new layout lifts it.
    ZVPageSetting pin;
    pin.type = 502;
    pin.deviceIds[0] = m_rec->lastLayout().sites[2].device_id;
    QCOMPARE(m_engine->setPageSetting(pin), 0);
    QVERIFY(m_ctl->advance(200));
    QCOMPARE(remoteStreams(m_engine, m_rec->takeFrames()).size(), size_t(2));
    QCOMPARE(m_engine->setLayout(request), 0);
    QVERIFY(m_ctl->advance(200));
    QCOMPARE(remoteStreams(m_engine, m_rec->takeFrames()).size(), size_t(sites));
    QCOMPARE(m_engine->leaveConference(), 0);
    QVERIFY(m_ctl->waitIdle());
    remoteStreams(m_engine, m_rec->takeFrames());
    QCOMPARE(m_ctl->framesOutstanding(), 0);
}
