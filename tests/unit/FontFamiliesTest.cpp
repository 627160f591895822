// The installed families that stand in for the design's: the same answer on every thread, also
// while the lookup thread is finding them, and always a family that is installed when any of
// the family's stand-ins is.
#include "platform/forms/FontFamilies.h"
#include "platform/forms/FontConfigLoad.h"

#include <QFontDatabase>
#include <QStringList>
#include <gtest/gtest.h>

#include <thread>
#include <vector>

TEST(FontFamilies, EveryThreadGetsTheSameInstalledFamily) {
    const QStringList families = {"Verdana",       "Times New Roman",       "Monotype Corsiva",
                                  "MS Sans Serif", "No Such Family At All", "DejaVu Sans"};
    std::vector<QStringList> answers(8);
    {
        const FontConfigLoad config;
        const DesignFamilyLookup lookup(config);
        std::vector<std::thread> threads;
        for (size_t t = 0; t < answers.size(); ++t)
            threads.emplace_back([&, t] {
                // Each thread asks in another order, so that some ask for a family while
                // another thread is finding it.
                answers[t].resize(families.size());
                for (qsizetype i = 0; i < families.size(); ++i) {
                    const qsizetype which = (i + qsizetype(t)) % families.size();
                    answers[t][which] = InstalledFamily(families[which]);
                }
            });
        for (std::thread& thread : threads)
            thread.join();
    }
    for (qsizetype i = 0; i < families.size(); ++i) {
        SCOPED_TRACE(families[i].toStdString());
        const QString answer = InstalledFamily(families[i]);
        for (const QStringList& thread : answers)
            EXPECT_EQ(thread[i], answer);
        if (QFontDatabase::hasFamily(families[i])) {
            EXPECT_EQ(answer, families[i]) << "an installed family draws itself";
        } else {
            EXPECT_TRUE(answer == families[i] || QFontDatabase::hasFamily(answer))
                << answer.toStdString();
        }
    }
    if (QFontDatabase::hasFamily("DejaVu Sans")) {
        EXPECT_EQ(InstalledFamily("No Such Family At All"), "DejaVu Sans");
    }
}
