#include "support/StoreFixture.h"

#include "core/lang/LangIndex.h"

#include <functional>

namespace {

using SaveCheck = StoreFixture;

// Another program's write that keeps the size and the time: only the content tells.
void rewriteInPlace(const QString &path)
{
    const QDateTime modified = QFileInfo(path).lastModified();
    QByteArray bytes = readBytes(path);
    bytes[bytes.size() - 1] = char(bytes[bytes.size() - 1] ^ 0x01);
    writeBytes(path, bytes);
    QFile file(path);
    ASSERT_TRUE(file.open(QIODevice::ReadWrite | QIODevice::Append));
    ASSERT_TRUE(file.setFileTime(modified, QFileDevice::FileModificationTime));
}

} // namespace

// Save looks at the file as it was opened or last saved; another program's write since then is
// overwritten only when the user says so.
TEST_F(SaveCheck, AFileChangedBehindTheStoresBackIsOverwrittenOnlyOnYes)
{
    texts.setLanguage(LangEnglish);
    const QString path = project(QStringLiteral("site.hygo"));
    const QString question =
        QStringLiteral("The project file was changed by another program since it was opened. Overwrite it?");
    struct Case
    {
        const char *name;
        std::function<void()> change;
    };
    const Case cases[] = {
        {"another project written over it", [&] { writeBytes(path, readBytes(path) + "more"); }},
        {"the same size and time, other bytes", [&] { rewriteInPlace(path); }},
        {"only touched",
         [&] {
             QFile file(path);
             ASSERT_TRUE(file.open(QIODevice::ReadWrite | QIODevice::Append));
             file.setFileTime(QDateTime::currentDateTime().addSecs(-3600), QFileDevice::FileModificationTime);
         }},
    };
    for (const Case &c : cases) {
        openNew();
        setState("comment", 3, 1);
        ASSERT_TRUE(store.saveProject(path)) << c.name;
        const QByteArray ours = readBytes(path);
        c.change();
        const QByteArray theirs = readBytes(path);

        prompts.expect(question, Prompts::Button::No);
        EXPECT_FALSE(store.saveProject(path)) << c.name;
        EXPECT_EQ(prompts.asked.last().preset, Prompts::Button::No) << c.name;
        EXPECT_TRUE(store.saveDeclined()) << c.name;
        EXPECT_EQ(store.saveError(),
                  QStringLiteral("the file was changed by another program and was not overwritten"));
        EXPECT_EQ(readBytes(path), theirs) << c.name;

        prompts.expect(question, Prompts::Button::Yes);
        EXPECT_TRUE(store.saveProject(path)) << c.name;
        EXPECT_FALSE(store.saveDeclined()) << c.name;
        EXPECT_EQ(readBytes(path), ours) << c.name;
        // The file as saved is the new reference: saving again asks nothing.
        EXPECT_TRUE(store.saveProject(path)) << c.name;
        EXPECT_EQ(prompts.unanswered(), 0) << c.name;
    }
}

TEST_F(SaveCheck, WhatNeedsNoQuestion)
{
    const QString path = project(QStringLiteral("site.hygo"));
    openNew();
    setState("comment", 2, 0);
    ASSERT_TRUE(store.saveProject(path));
    ASSERT_TRUE(store.openProject(path));
    // Opened, unchanged: saved without a word.
    EXPECT_TRUE(store.saveProject(path));
    // Deleted meanwhile: nothing to lose, simply written.
    ASSERT_TRUE(QFile::remove(path));
    EXPECT_TRUE(store.saveProject(path));
    EXPECT_TRUE(QFileInfo::exists(path));
    // Another file than the project's: the save dialog has asked about replacing it.
    const QString other = project(QStringLiteral("other.hygo"));
    writeBytes(other, "another program's file");
    EXPECT_TRUE(store.saveProject(other));
    EXPECT_TRUE(prompts.asked.isEmpty());
}
