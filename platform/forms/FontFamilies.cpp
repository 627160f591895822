#include "platform/forms/FontFamilies.h"

#include "platform/forms/FontConfigLoad.h"

#include <QFontDatabase>
#include <QHash>
#include <condition_variable>
#include <initializer_list>
#include <mutex>
#include <optional>

namespace {

struct StandIns {
    const char* family;
    std::initializer_list<const char*> faces;
};

// The design families, in the order the windows first use them, each with its stand-ins.
const StandIns kDesignFamilies[] = {
    {"Verdana", {"DejaVu Sans", "Liberation Sans", "Nimbus Sans"}},
    {"Times New Roman", {"Nimbus Roman", "Liberation Serif", "DejaVu Serif"}},
    {"Monotype Corsiva", {"Z003", "URW Chancery L", "TeX Gyre Chorus", "DejaVu Serif"}},
    {"MS Sans Serif", {"Liberation Sans", "DejaVu Sans Condensed", "Nimbus Sans", "DejaVu Sans"}},
};
const std::initializer_list<const char*> kOtherStandIns = {"DejaVu Sans", "Liberation Sans",
                                                           "Nimbus Sans"};

// hasFamily also knows a family that is installed from several foundries, which families()
// lists only as "Family [foundry]" (the URW faces, for one).
QString FindInstalledFamily(const QString& family) {
    if (QFontDatabase::hasFamily(family))
        return family;
    std::initializer_list<const char*> faces = kOtherStandIns;
    for (const StandIns& design : kDesignFamilies)
        if (family == QLatin1String(design.family))
            faces = design.faces;
    for (const char* face : faces)
        if (QFontDatabase::hasFamily(QLatin1String(face)))
            return QLatin1String(face);
    return family;
}

// The answers found so far; a family whose answer is being found maps to none.
std::mutex mutex;
std::condition_variable found;
QHash<QString, std::optional<QString>> answers;

} // namespace

QString InstalledFamily(const QString& family) {
    {
        std::unique_lock lock(mutex);
        found.wait(lock, [&] {
            const auto answer = answers.constFind(family);
            return answer == answers.constEnd() || answer->has_value();
        });
        if (const auto answer = answers.constFind(family); answer != answers.constEnd())
            return **answer;
        answers.insert(family, std::nullopt);
    }
    const QString installed = FindInstalledFamily(family);
    {
        std::lock_guard lock(mutex);
        answers.insert(family, installed);
    }
    found.notify_all();
    return installed;
}

DesignFamilyLookup::DesignFamilyLookup(const FontConfigLoad& config)
    : thread_([&config] {
          config.Wait();
          for (const StandIns& design : kDesignFamilies)
              InstalledFamily(QLatin1String(design.family));
      }) {}

DesignFamilyLookup::~DesignFamilyLookup() = default;
