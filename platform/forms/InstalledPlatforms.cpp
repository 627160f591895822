/*
 * Gathers candidate folders, reads the metadata of the libraries in them and returns the platform
 * keys those declare. A folder that does not exist simply lists no files.
 */
#include "platform/forms/InstalledPlatforms.h"

#include <algorithm>

#include <QCoreApplication>
#include <QDir>
#include <QFileInfo>
#include <QJsonArray>
#include <QJsonObject>
#include <QLibrary>
#include <QPluginLoader>

QByteArrayList InstalledPlatforms() {
    QStringList folders;
    // This folder is searched as it stands, while the roots below get "/platforms" appended.
    if (const QString own = qEnvironmentVariable("QT_QPA_PLATFORM_PLUGIN_PATH"); !own.isEmpty())
        folders.append(own);
    QStringList roots = QCoreApplication::libraryPaths();
    // canonicalPath follows the link and drops the file name, leaving the executable's real
    // folder.
    roots.append(QFileInfo(QStringLiteral("/proc/self/exe")).canonicalPath());
    for (const QString& root : roots)
        folders.append(root + QStringLiteral("/platforms"));
    QByteArrayList names;
    for (const QString& folder : folders) {
        for (const QFileInfo& file : QDir(folder).entryInfoList(QDir::Files)) {
            if (!QLibrary::isLibrary(file.fileName()))
                continue;
            const QJsonObject meta = QPluginLoader(file.filePath()).metaData();
            // Other kinds of plug-in, and libraries without metadata, do not carry this interface
            // name and are skipped.
            if (!meta.value(QStringLiteral("IID"))
                     .toString()
                     .contains(QStringLiteral(".QPA.QPlatformIntegrationFactoryInterface")))
                continue;
            for (const auto key : meta.value(QStringLiteral("MetaData"))
                                      .toObject()
                                      .value(QStringLiteral("Keys"))
                                      .toArray())
                names.append(key.toString().toLower().toUtf8());
        }
    }
    std::sort(names.begin(), names.end());
    // std::unique drops only equal neighbours, hence the sort before it.
    names.erase(std::unique(names.begin(), names.end()), names.end());
    return names;
}
