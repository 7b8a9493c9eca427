/*
 * Gives the tests an engine whose answers come from fields the test sets, not from real work. Each
 * override here adds one effect, such as storing the handler, writing a text or returning a list,
 * and also calls the base version, so the call still gets recorded. The fields are read without a
 * lock at the moment of the call, so a test sets them before the client acts. Lists stay with the
 * test, which reads their counters afterwards.
 */
#pragma once

#include <QByteArray>
#include <QMap>
#include <atomic>
#include <vector>

#include "recordingenginebase.h"

namespace qv_test {

// An engine list the test fills; release() is counted, the test owns the object.
template <class Interface, class Element>
class FakeCollection final : public Interface
{
public:
    // Filled before the list is handed over, as reads take no lock; only the counters are atomic.
    std::vector<Element> elements;
    std::atomic<int> countCalls{0};
    std::atomic<int> releaseCalls{0};

    int32_t count() override
    {
        ++countCalls;
        return int32_t(elements.size());
    }
    // A bad index gives -1 and leaves element as it was: with two elements, 0 and 1 succeed, 2 and
    // -1 fail.
    int32_t item(int32_t index, Element &element) override
    {
        if (index < 0 || index >= int32_t(elements.size()))
            return -1;
        element = elements[size_t(index)];
        return 0;
    }
    void release() override { ++releaseCalls; }
};

using FakeDeviceCollection = FakeCollection<IZVDeviceCollection, ZVDevice>;
using FakeContentSourceCollection = FakeCollection<IZVContentSourceInfoCollection, ZVContentSourceInfo>;
using FakeServerCollection = FakeCollection<IZVServerInfoCollection, ZVServerInfo>;

// The tests' engine: records every call and, where an operation fills something, fills what the test scripted.
class RecordingEngine final : public RecordingEngineBase
{
public:
    // Text an operation with an output buffer writes (by position); encryption writes "enc<method>:<plain>".
    QMap<int, QByteArray> outText;
    // Borrowed, and null until the test sets them; the getters then return null.
    IZVDeviceCollection *devices = nullptr;
    IZVContentSourceInfoCollection *contentSources = nullptr;
    ZVVolume volume;
    ZVDevice device; // what getDevice fills, when fillDevice is set
    bool fillDevice = false;

    int registerEventHandler(IZVEventHandler *h) override
    {
        setHandler(h);
        return RecordingEngineBase::registerEventHandler(h);
    }
    // Clears the stored handler whichever one is passed, so handler() gives null from here on.
    int unregisterEventHandler(IZVEventHandler *h) override
    {
        setHandler(nullptr);
        return RecordingEngineBase::unregisterEventHandler(h);
    }
    // The buffer must hold the text and its terminator: type 2 with "ab" writes "enc2:ab", 7 bytes
    // plus 1. A null plain counts as empty.
    int encryptPassword(int type, const char *plain, const char *key, char *out) override
    {
        const QByteArray enc = "enc" + QByteArray::number(type) + ":" + QByteArray(plain ? plain : "");
        std::memcpy(out, enc.constData(), size_t(enc.size()) + 1);
        return RecordingEngineBase::encryptPassword(type, plain, key, out);
    }
    int descryptPassword(int type, const char *encrypted, const char *key, const char *iv, char *out) override
    {
        writeOut(16, out);
        return RecordingEngineBase::descryptPassword(type, encrypted, key, iv, out);
    }
    int getDisplayName(char *out) override
    {
        writeOut(108, out);
        return RecordingEngineBase::getDisplayName(out);
    }
    int getDiagString(char *out) override
    {
        writeOut(231, out);
        return RecordingEngineBase::getDiagString(out);
    }
    int nettoolGetReport(char *out) override
    {
        writeOut(236, out);
        return RecordingEngineBase::nettoolGetReport(out);
    }
    int getVerificationCode(const char *server, unsigned int port, const char *phone, char *out) override
    {
        writeOut(281, out);
        return RecordingEngineBase::getVerificationCode(server, port, phone, out);
    }
    int getThirdPartyAuthorizationUrl(const char *server, unsigned int port, const char *name, char *out) override
    {
        writeOut(345, out);
        return RecordingEngineBase::getThirdPartyAuthorizationUrl(server, port, name, out);
    }
    IZVDeviceCollection *getDevices(ZV_DEVICE_TYPE type) override
    {
        RecordingEngineBase::getDevices(type);
        return devices;
    }
    IZVContentSourceInfoCollection *getContentSourceList() override
    {
        RecordingEngineBase::getContentSourceList();
        return contentSources;
    }
    ZVVolume getVolume(ZV_DEVICE_TYPE type) override
    {
        RecordingEngineBase::getVolume(type);
        return volume;
    }
    // The copy comes after the base call, so it has the last word on out, while the return code
    // stays the base's.
    int getDevice(ZV_DEVICE_TYPE type, ZVDevice &out) override
    {
        const int rst = RecordingEngineBase::getDevice(type, out);
        if (fillDevice)
            out = device;
        return rst;
    }

private:
    // With no text scripted, out is left untouched, without even a terminator. The + 1 copies the
    // zero byte that QByteArray keeps after its data.
    void writeOut(int position, char *out)
    {
        const QByteArray text = outText.value(position);
        if (!text.isEmpty())
            std::memcpy(out, text.constData(), size_t(text.size()) + 1);
    }
};

} // namespace qv_test
