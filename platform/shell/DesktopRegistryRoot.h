#pragma once
// The desktop backend of the registry: keeps the keys and values like the in-memory root and,
// as the values that the shell registration writes arrive, turns them into freedesktop files
// in the user's own folders (never system-wide):
// - ".ypl" naming its type: the shared-mime-info package <data>/mime/packages/yarvikmp-ypl.xml;
// - that type's shell\open\command: <data>/applications/yarvikmp.desktop (the packaged entry
//   with its Exec line naming the executable), the folder's index
//   <data>/applications/mimeinfo.cache (rebuilt when the entry changed or there is none),
//   the entry's icon <data>/icons/hicolor/<size>/apps/yarvikmp.png and the default
//   application in <config>/mimeapps.list (other lines kept);
// - "*\shell\rootexplore" with its command: the KDE service menus
//   <data>/kio/servicemenus/yarvikmp-play.desktop and
//   <data>/kservices5/ServiceMenus/yarvikmp-play.desktop, and the GNOME Files script
//   <data>/nautilus/scripts/<action text>.
// Files are replaced atomically; a file whose content would not change is left alone. The
// MIME database update runs only when the package changed, through the updater, which by
// default starts update-mime-database detached. A data home that cannot be created
// or written makes CreateKey fail; a file that cannot be written makes SetValue fail.
// One thread.
#include "platform/shell/MemoryRegistryRoot.h"

#include <functional>

// Starts update-mime-database on mimeFolder without waiting for it.
void StartMimeDatabaseUpdate(const QByteArray& mimeFolder);

class DesktopRegistryRoot : public IRegistryRoot {
  public:
    using MimeDatabaseUpdater = std::function<void(const QByteArray& mimeFolder)>;

    DesktopRegistryRoot(const QByteArray& dataHome, const QByteArray& configHome,
                        MimeDatabaseUpdater updater = StartMimeDatabaseUpdate);

    bool CreateKey(const QByteArray& path) override;
    bool KeyExists(const QByteArray& path) const override;
    bool SetValue(const QByteArray& path, const QByteArray& valueName,
                  const QByteArray& value) override;

  private:
    void WriteFiles();

    MemoryRegistryRoot store_;
    QByteArray dataHome_;
    QByteArray configHome_;
    MimeDatabaseUpdater updater_;
};
