/*
 * Registers the writer for scripts as a QvStream, with a constructor without arguments.
 */
#include "core/QvStreamWriter.h"

#include "platform/types/Class.h"

namespace Morvane {

ORVID_CLASS(QvStreamWriter, "Morvane.QvStreamWriter");

void QvStreamWriter::Describe(Class<QvStreamWriter>& type) {
    type.Base<QvStream>().Constructor<>();
}

}  // namespace Morvane
