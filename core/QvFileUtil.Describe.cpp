// What scripts see of QvFileUtil.
#include "core/QvFileUtil.h"
#include "platform/base/Statics.h"
#include "platform/render/RenderTexture.h"
#include "platform/types/Class.h"

namespace Morvane {
namespace {

using FileTable = QvFileUtil::FileTable;

// Scripts cannot make one, but they can read the one that a collector gives back.
void DescribeFileTable(Class<FileTable>& type) {
    type.Property("Count", &FileTable::Count)
        .Method("ContainsKey", &FileTable::ContainsKey)
        .Method("GetKeyAt", &FileTable::GetKeyAt)
        .Method("GetValueAt", &FileTable::GetValueAt)
        .Method("GetValueByKey", &FileTable::GetValueByKey);
}

// A script may have replaced the array, or filled it.
const OnReset reset([] { QvFileUtil::StringListEmpty = NewArray<std::string>(); });

}  // namespace

QvFileUtil::StringList QvFileUtil::StringListEmpty = NewArray<std::string>();

ORVID_CLASS_WITH(FileTable, "Morvane.QvFileUtil.FileTable", DescribeFileTable);
ORVID_ENUM(QvFileUtil::SearchOption, "Morvane.QvFileUtil.SearchOption", TopDirectoryOnly, AllDirectories);
ORVID_CLASS(QvFileUtil, "Morvane.QvFileUtil");

void QvFileUtil::Describe(Class<QvFileUtil>& type) {
    type.Constructor<>()
        .StaticProperty(
            "StringListEmpty", [] { return StringListEmpty; },
            [](StringList value) { StringListEmpty = std::move(value); })
        .StaticMethod("FileWriteText", &FileWriteText)
        .StaticMethod("FileWriteUnicode", &FileWriteUnicode)
        .StaticMethod("FileAppendText", &FileAppendText)
        .StaticMethod("FileWriteBytes", &FileWriteBytes)
        .StaticMethod("FileCopy", &FileCopy)
        .StaticMethod("SaveRenderTextureToPNG", &SaveRenderTextureToPNG)
        .StaticMethod("FileMove", &FileMove)
        .StaticMethod("FileDelete", &FileDelete)
        .StaticMethod("FileReadText", &FileReadText)
        .StaticMethod("FileReadBytes", &FileReadBytes)
        .StaticMethod("FileExists", &FileExists)
        .StaticMethod("DirectoryExists", &DirectoryExists)
        .StaticMethod("GetFileSize", &GetFileSize)
        .StaticMethod("FileFind", &FileFind)
        .StaticMethod("DirectoryTopFileList", &DirectoryTopFileList)
        .StaticMethod("DirectoryCreate", &DirectoryCreate)
        .StaticMethod("DirectoryDelete", &DirectoryDelete)
        .StaticMethod("FolderCopy", &FolderCopy)
        .StaticMethod("FileCollect", &FileCollect)
        .StaticMethod("FileCollectList", &FileCollectList)
        .StaticMethod("FileCollectDict", &FileCollectDict)
        .StaticMethod("PathHavDirSeparator", &PathHavDirSeparator)
        .StaticMethod("PathAddDirSeparator", &PathAddDirSeparator)
        .StaticMethod("PathDelDirSeparator", &PathDelDirSeparator)
        .StaticMethod("PathConcat", &PathConcat)
        .StaticMethod("PathDelLastDirSection", &PathDelLastDirSection)
        .StaticMethod("PathGetFirstDirSection", &PathGetFirstDirSection)
        .StaticMethod("PathGetLastDirSection", &PathGetLastDirSection)
        .StaticMethod("PathToFolderAndFile", &PathToFolderAndFile);
}

}  // namespace Morvane
