#include "core/base/IniFile.h"

#include <QFile>
#include <QTemporaryDir>
#include <gtest/gtest.h>

using sicom::IniFile;

namespace {
QString writeFile(const QTemporaryDir& dir, const QByteArray& bytes)
{
    const QString path = dir.filePath(QStringLiteral("GORV.INI"));
    QFile file(path);
    file.open(QIODevice::WriteOnly);
    file.write(bytes);
    return path;
}
} // namespace

TEST(IniFile, KeysAndSectionsIgnoreCaseAndValuesKeepBackslashes)
{
    QTemporaryDir dir;
    IniFile ini(writeFile(dir, "[gorv]\r\nano = 2017 \r\nCaminho_Base_Dados=C:\\GORV_8\\\r\n"));
    EXPECT_EQ(ini.ReadString("GORV", "ANO", "x"), "2017");
    EXPECT_EQ(ini.ReadString("Gorv", "caminho_base_dados", ""), "C:\\GORV_8\\");
    EXPECT_TRUE(ini.SectionExists("GORV"));
}

TEST(IniFile, MissingFileSectionOrKeyGivesDefaults)
{
    QTemporaryDir dir;
    IniFile missing(dir.filePath("NADA.INI"));
    EXPECT_EQ(missing.ReadString("GORV", "SO_Servidor", "WINDOWS"), "WINDOWS");
    IniFile other(writeFile(dir, "[OUTRA]\nAno=2016\n"));
    EXPECT_EQ(other.ReadString("GORV", "Ano", ""), "");
    EXPECT_EQ(other.ReadInteger("OUTRA", "Ano", 0), 2016);
    EXPECT_EQ(other.ReadInteger("OUTRA", "Inexistente", 7), 7);
}

TEST(IniFile, WindowsCodePageIsRead)
{
    QTemporaryDir dir;
    IniFile ini(writeFile(dir, "[TCEMS]\nNOME=Jos\xe9\n"));
    EXPECT_EQ(ini.ReadString("TCEMS", "NOME", ""), QString::fromUtf8("José"));
}

TEST(IniFile, WritingKeepsOtherLinesAndAddsSections)
{
    QTemporaryDir dir;
    const QString path = writeFile(dir, "; comentário\r\n[GORV]\r\nAno=2017\r\n\r\n[OUTRA]\r\nX=1\r\n");
    {
        IniFile ini(path);
        ini.WriteString("gorv", "ANO", "2018");
        ini.WriteString("GORV", "Servidor", "srv");
        ini.WriteInteger("TCEMS", "COMBOMES", 3);
    }
    IniFile again(path);
    EXPECT_EQ(again.ReadString("GORV", "Ano", ""), "2018");
    EXPECT_EQ(again.ReadString("GORV", "Servidor", ""), "srv");
    EXPECT_EQ(again.ReadString("OUTRA", "X", ""), "1");
    EXPECT_EQ(again.ReadInteger("TCEMS", "COMBOMES", 0), 3);
    EXPECT_EQ(again.ReadSection("GORV"), (QStringList { "Ano", "Servidor" }));
}
