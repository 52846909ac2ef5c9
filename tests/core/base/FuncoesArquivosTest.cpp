/*
 * Checks ApagaArquivos with a folder and a wildcard. Matching ignores case, so A.TXT and b.txt go.
 * The hidden .oculto.txt, c.doc, d.TXT.bak and the folder pasta.TXT stay. A pattern under a
 * missing folder does nothing.
 */
#include "core/base/Funcoes.h"

#include <QDir>
#include <QFile>
#include <QTemporaryDir>

#include <gtest/gtest.h>

using namespace sicom;

namespace SICOM_UNITY_ID {

namespace {

TEST(FuncoesArquivos, ApagaArquivosDeletesMatchingPlainFilesOnly)
{
    QTemporaryDir dir;
    for (const char* name : { "A.TXT", "b.txt", "c.doc", ".oculto.txt", "d.TXT.bak" }) {
        QFile file(dir.filePath(name));
        ASSERT_TRUE(file.open(QIODevice::WriteOnly));
    }
    ASSERT_TRUE(QDir(dir.path()).mkdir("pasta.TXT"));
    ApagaArquivos(dir.path() + "/*.TXT");
    QStringList left = QDir(dir.path()).entryList(QDir::AllEntries | QDir::Hidden | QDir::NoDotAndDotDot);
    left.sort();
    EXPECT_EQ(left, (QStringList { ".oculto.txt", "c.doc", "d.TXT.bak", "pasta.TXT" }));
    ApagaArquivos(dir.filePath("nao_existe/*.TXT")); // nothing to do, no error
}

} // namespace

} // namespace SICOM_UNITY_ID
