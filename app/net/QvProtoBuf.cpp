#include "app/net/QvProtoBuf.h"

#include "platform/types/Class.h"

namespace Morvane {

ORVID_CLASS(QvProtoBufReader, "Morvane.QvProtoBufReader");
ORVID_CLASS(QvProtoBufWriter, "Morvane.QvProtoBufWriter");

void QvProtoBufReader::Describe(Class<QvProtoBufReader>& type) {
    type.Base<QvStreamReader>()
        .Constructor<Bytes>()
        .Method("GetNetRet", &QvProtoBufReader::GetNetRet)
        .Method("SetNetRet", &QvProtoBufReader::SetNetRet)
        .Method("GetMsgId", &QvProtoBufReader::GetMsgId)
        .Method("SetMsgId", &QvProtoBufReader::SetMsgId)
        .Method("VarnuByteBuffer", &QvProtoBufReader::VarnuByteBuffer);
}

void QvProtoBufWriter::Describe(Class<QvProtoBufWriter>& type) {
    type.Base<QvStreamWriter>()
        .Constructor<>()
        .Method("GetMsgId", &QvProtoBufWriter::GetMsgId)
        .Method("SetMsgId", &QvProtoBufWriter::SetMsgId)
        .Method("WriteLuaByteBuffer", &QvProtoBufWriter::WriteLuaByteBuffer);
}

}  // namespace Morvane
