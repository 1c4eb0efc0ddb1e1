// One item that the TCP client delivers, and one message that it sends. The scripts decode and encode the bodies.
#pragma once

#include "core/QvStreamReader.h"
#include "core/QvStreamWriter.h"

namespace Morvane {

// The body of a message, or nothing for a status event.
class QvProtoBufReader final : public QvStreamReader {
public:
    static void Describe(Class<QvProtoBufReader>& type);

    explicit QvProtoBufReader(Bytes bytes, int netRet = 0, uint32_t msgId = 0)
        : QvStreamReader(std::move(bytes)), mNetRet(netRet), mMsgId(msgId) {}

    int GetNetRet() const { return mNetRet; }
    void SetNetRet(int v) { mNetRet = v; }
    uint32_t GetMsgId() const { return mMsgId; }
    void SetMsgId(uint32_t v) { mMsgId = v; }
    // Reads what is left, as a string for the scripts.
    std::string VarnuByteBuffer() { return TakeAtMost(GetLength()); }

private:
    int mNetRet;
    uint32_t mMsgId;
};

class QvProtoBufWriter final : public QvStreamWriter {
public:
    static void Describe(Class<QvProtoBufWriter>& type);

    // The id is for the scripts' own use, and is not sent.
    uint32_t GetMsgId() const { return mMsgId; }
    void SetMsgId(uint32_t v) { mMsgId = v; }
    void WriteLuaByteBuffer(const std::string& luaBuffer) { Put(luaBuffer); }

private:
    uint32_t mMsgId = 0;
};

}  // namespace Morvane
