/*
 * Writes the file type and the menu verb through a registry interface, either on a background
 * thread or directly on the caller's. The thread stores its exception in error_, and
 * FinishFileTypeRegistration joins it before reading that. The pointer begun links the two and is
 * touched only outside the thread's function.
 */
#include "app/ShellRegistration.h"

#include "platform/files/ExecutablePath.h"
#include "platform/shell/DesktopRegistryRoot.h"
#include "platform/shell/Registry.h"
#include "platform/shell/XdgFolders.h"

#include <utility>

namespace {
// The registration whose outcome has not been taken, while it exists.
FileTypeRegistration* begun = nullptr;
} // namespace

void RegisterFileTypes(IRegistryRoot& root, const QByteArray& executablePath) {
    // Without the program's path a registration could only name no program; the one that is
    // there stays.
    if (executablePath.isEmpty())
        return;
    // For /opt/p this gives /opt/p,"%1".
    const QByteArray command = executablePath + ",\"%1\"";
    {
        TRegistry registry(root);
        registry.CreateKey(".ypl");
        registry.OpenKey(".ypl", true);
        registry.WriteString("", "yplfile");
        registry.CloseKey();
        registry.CreateKey("yplfile_qox");
        registry.OpenKey("yplfile\\defaulticon", true);
        registry.WriteString("", executablePath + ",0");
        registry.CloseKey();
        registry.OpenKey("yplfile\\shell\\open\\command", true);
        registry.WriteString("", command);
        registry.CloseKey();
    }
    TRegistry registry(root);
    // No key is closed between these steps, so each name is opened below the one before: *, shell,
    // rootexplore, command.
    registry.OpenKey("*", true);
    registry.CreateKey("shell");
    registry.OpenKey("shell", true);
    registry.CreateKey("rootexplore");
    registry.OpenKey("rootexplore", true);
    registry.WriteString("", "&Play file in YarvikMP");
    registry.CreateKey("command");
    registry.OpenKey("command", true);
    registry.WriteString("", command);
    registry.CloseKey();
}

void RegisterFileTypes() {
    DesktopRegistryRoot root(XdgDataHome(), XdgConfigHome());
    RegisterFileTypes(root, ExecutablePath());
}

FileTypeRegistration::FileTypeRegistration()
    : thread_([this] {
          try {
              RegisterFileTypes();
          } catch (...) {
              // An exception leaving a thread's function would end the process, so it is kept for
              // the joining thread.
              error_ = std::current_exception();
          }
      }) {
    begun = this;
}

FileTypeRegistration::~FileTypeRegistration() {
    if (begun == this)
        begun = nullptr;
}

void FinishFileTypeRegistration() {
    // Cleared before the join and the rethrow, so a later call does not join the same thread
    // twice.
    FileTypeRegistration* registration = std::exchange(begun, nullptr);
    if (!registration) {
        RegisterFileTypes();
        return;
    }
    registration->thread_.join();
    if (registration->error_)
        std::rethrow_exception(std::exchange(registration->error_, nullptr));
}
