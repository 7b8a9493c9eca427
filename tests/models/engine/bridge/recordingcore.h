#pragma once

#include <QByteArray>
#include <QList>
#include <QMap>
#include <QMutex>
#include <QVariant>
#include <cstring>
#include <functional>
#include <thread>
#include <type_traits>

#include "zvsdk/izvengine.h"
#include "zvsdk/izveventcallback.h"

namespace qv_test {

// One call the client made to the engine.
struct EngineCall
{
    int position = -1;
    QByteArray name;
    // Texts as QByteArray (invalid for null), numbers as themselves, handles and out-buffers as quintptr,
    // records (by reference or pointer) as a byte copy taken during the call.
    QVariantList args;
};

// Bookkeeping shared by the recording engines: the calls made, scripted results, and the registered handler.
class RecordingCore
{
public:
    QList<EngineCall> calls() const
    {
        QMutexLocker lock(&m_mutex);
        return m_calls;
    }

    QList<EngineCall> callsAt(int position) const
    {
        QMutexLocker lock(&m_mutex);
        QList<EngineCall> out;
        for (const EngineCall &c : m_calls)
            if (c.position == position)
                out << c;
        return out;
    }

    QList<int> positions() const
    {
        QMutexLocker lock(&m_mutex);
        QList<int> out;
        for (const EngineCall &c : m_calls)
            out << c.position;
        return out;
    }

    void clearCalls()
    {
        QMutexLocker lock(&m_mutex);
        m_calls.clear();
    }

    // Every later call at the position answers value (0, false or null when nothing is scripted).
    void setResult(int position, const QVariant &value)
    {
        QMutexLocker lock(&m_mutex);
        m_results[position] = value;
    }

    // The next calls at the position answer these values, in order, before falling back to setResult's.
    void queueResults(int position, const QVariantList &values)
    {
        QMutexLocker lock(&m_mutex);
        m_queued[position] += values;
    }

    zv::engine::IZVEventHandler *handler() const
    {
        QMutexLocker lock(&m_mutex);
        return m_handler;
    }

    // Calls the registered handler from a thread of the engine's own, as a real engine does, and waits for it.
    void raise(const std::function<void(zv::engine::IZVEventHandler *)> &event)
    {
        zv::engine::IZVEventHandler *h = handler();
        std::thread engineThread([&] { event(h); });
        engineThread.join();
    }

    template <class T>
    static T recordArg(const QVariant &arg)
    {
        static_assert(std::is_trivially_destructible_v<T>, "records only");
        T value;
        const QByteArray bytes = arg.toByteArray();
        if (bytes.size() == int(sizeof(T)))
            std::memcpy(static_cast<void *>(&value), bytes.constData(), sizeof(T));
        return value;
    }

protected:
    template <class R>
    R record(int position, const char *name, QVariantList args)
    {
        QVariant result;
        {
            QMutexLocker lock(&m_mutex);
            m_calls.append(EngineCall{position, QByteArray(name), std::move(args)});
            QVariantList &queue = m_queued[position];
            result = queue.isEmpty() ? m_results.value(position) : queue.takeFirst();
        }
        if constexpr (std::is_same_v<R, bool>)
            return result.toBool();
        else if constexpr (std::is_same_v<R, int>)
            return result.toInt();
        else if constexpr (std::is_same_v<R, unsigned int>)
            return result.toUInt();
        else if constexpr (std::is_same_v<R, float>)
            return result.toFloat();
        else if constexpr (std::is_pointer_v<R>)
            return reinterpret_cast<R>(result.value<quintptr>());
        else
            return R();
    }

    void setHandler(zv::engine::IZVEventHandler *h)
    {
        QMutexLocker lock(&m_mutex);
        m_handler = h;
    }

    static QVariant toArg(bool v) { return v; }
    static QVariant toArg(int v) { return v; }
    static QVariant toArg(unsigned int v) { return v; }
    static QVariant toArg(float v) { return v; }
    static QVariant toArg(zv::engine::ZV_DEVICE_TYPE v) { return int(v); }
    static QVariant toArg(const char *s) { return s ? QVariant(QByteArray(s)) : QVariant(); }
    static QVariant toArg(char *out) { return QVariant::fromValue(quintptr(out)); }
    static QVariant toArg(void *p) { return QVariant::fromValue(quintptr(p)); }
    static QVariant toArg(void **p) { return QVariant::fromValue(quintptr(p)); }
    static QVariant toArg(const int *p) { return QVariant::fromValue(quintptr(p)); }
    static QVariant toArg(zv::engine::IZVEventHandler *p) { return QVariant::fromValue(quintptr(p)); }
    // A record by reference: a byte copy as it was during the call.
    template <class T>
    static QVariant toArg(const T &rec)
    {
        return QByteArray(reinterpret_cast<const char *>(&rec), int(sizeof(T)));
    }
    // A record by pointer: a byte copy of what it points to (invalid for null).
    template <class T>
    static QVariant toArg(T *rec)
    {
        return rec ? QVariant(QByteArray(reinterpret_cast<const char *>(rec), int(sizeof(T)))) : QVariant();
    }

private:
    mutable QMutex m_mutex;
    QList<EngineCall> m_calls;
    QMap<int, QVariant> m_results;
    QMap<int, QVariantList> m_queued;
    zv::engine::IZVEventHandler *m_handler = nullptr;
};

} // namespace qv_test
