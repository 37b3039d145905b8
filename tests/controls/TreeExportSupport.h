// The runtime's export key in a test: a tree written as the key writes "export.xml" (the root with its
// class ID and everything below it as a text stream, without a dialog-file header) and read back
// through the factories.
#ifndef TESTS_CONTROLS_TREEEXPORTSUPPORT_H
#define TESTS_CONTROLS_TREEEXPORTSUPPORT_H

#include "core/GUIComponentManager.h"
#include "streaming/GUIFactoryManager.h"
#include "core/GUIFileSysWrap.h"
#include "core/GUIObject.h"
#include "streaming/GUIStreamReaderXML.h"
#include "streaming/GUIStreamWriterXML.h"
#include "base/Qe_File.h"

#include <gtest/gtest.h>

#include <memory>
#include <string>

namespace treeexport
{

// Writes the tree below rkRoot to the file; false when the file does not open.
inline bool Export(CGUIObject& rkRoot, const std::string& kPath)
{
    std::unique_ptr<Qe_File> pkFile(CGUIFileSysWrap::GetInstance().OpenPlatformFile(kPath.c_str(), FS_WRITEACCESS));
    if (!pkFile || !pkFile->IsOpen())
    {
        return false;
    }
    CGUIStreamWriterXML kWriter;
    kWriter.SetStreamingFile(pkFile.get());
    rkRoot.WriteToStream(true);
    kWriter.SetStreamingFile(nullptr);
    return true;
}

// The tree read back from an exported file (the caller owns it); null when the file does not open.
inline CGUIObject* Import(const std::string& kPath)
{
    std::unique_ptr<Qe_File> pkFile(CGUIFileSysWrap::GetInstance().OpenPlatformFile(kPath.c_str(), FS_READACCESS));
    if (!pkFile || !pkFile->IsOpen())
    {
        return nullptr;
    }
    CGUIStreamReaderXML kReader;
    kReader.SetStreamingFile(pkFile.get());
    CGUIObject* pkRoot = CGUIComponentManager::GetInstance().GetFactoryManager().LoadDialogFromStream();
    kReader.ResetStreamingFile();
    return pkRoot;
}

} // namespace treeexport

#endif // TESTS_CONTROLS_TREEEXPORTSUPPORT_H
