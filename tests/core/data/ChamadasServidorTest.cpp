// Every call of the program to the Firebird client library that can wait on the server goes
// through the one waiting guard (detail::ServerCall, detail::AttachCall): a sweep over every
// source of the program that can reach the library's interfaces, so that a call added later
// without the guard fails here without anyone naming it.

#include <QDir>
#include <QDirIterator>
#include <QFile>
#include <QRegularExpression>
#include <QStringList>

#include <gtest/gtest.h>

#include <map>
#include <utility>

namespace SICOM_UNITY_ID {

namespace chamadas_servidor {

const QString kFontes = QStringLiteral(SICOM_DB_DIR "/../src");

// The interfaces' methods that send a request to the server and wait for its answer.
const QStringList kIdasAoServidor { "attachDatabase", "createDatabase", "detach", "dropDatabase",
    "startTransaction", "commit", "commitRetaining", "rollback", "rollbackRetaining", "prepare", "execute",
    "openCursor", "fetchNext", "fetchPrior", "fetchFirst", "fetchLast", "fetchAbsolute", "fetchRelative",
    "openBlob", "createBlob", "getSegment", "putSegment", "getAffectedRecords", "getInfo", "free", "close",
    "shutdown", "ping", "executeDyn", "reconnectTransaction", "prepareTwoPhase" };

// Calls made outside the guard's parentheses on purpose, each with why it is still bounded;
// one more of them in the same file fails the sweep.
const std::map<std::pair<QString, QString>, int> kForaDosParenteses {
    // Connection::AttachHandle, which only detail::AttachCall runs (on a thread of its own under a
    // guard; else bounded by the connect timeout).
    { { "core/data/FbClient.cpp", "attachDatabase" }, 1 },
    { { "core/data/FbClient.cpp", "createDatabase" }, 1 },
    // ShutdownClientLibraries: on a thread of its own, waited for a bounded time.
    { { "core/data/FbClient.cpp", "shutdown" }, 1 },
    // FetchCursor's batch, handed to ServerCall or to the guard's helper thread (Post), with the
    // blobs of its rows.
    { { "core/data/FbWaiting.cpp", "fetchNext" }, 1 },
    { { "core/data/FbWaiting.cpp", "openBlob" }, 1 },
    { { "core/data/FbWaiting.cpp", "getSegment" }, 1 },
    { { "core/data/FbWaiting.cpp", "close" }, 1 },
};

// The text with comments and string literals blanked (same length, line breaks kept).
QString SemComentarios(const QString& texto)
{
    QString limpo = texto;
    enum { Codigo, Linha, Bloco, Texto, Caractere } estado = Codigo;
    for (qsizetype i = 0; i < limpo.size(); ++i) {
        const QChar c = texto.at(i);
        const QChar seguinte = i + 1 < texto.size() ? texto.at(i + 1) : QChar();
        switch (estado) {
        case Codigo:
            if (c == u'/' && seguinte == u'/')
                estado = Linha;
            else if (c == u'/' && seguinte == u'*')
                estado = Bloco;
            else if (c == u'"')
                estado = Texto;
            else if (c == u'\'')
                estado = Caractere;
            break;
        case Linha:
            if (c == u'\n')
                estado = Codigo;
            else
                limpo[i] = u' ';
            break;
        case Bloco:
            if (c == u'*' && seguinte == u'/') {
                limpo[i] = limpo[i + 1] = u' ';
                ++i;
                estado = Codigo;
            } else if (c != u'\n') {
                limpo[i] = u' ';
            }
            break;
        case Texto:
        case Caractere:
            if (c == u'\\') {
                limpo[i] = u' ';
                if (i + 1 < limpo.size())
                    limpo[++i] = u' ';
            } else if (c == (estado == Texto ? u'"' : u'\'')) {
                estado = Codigo;
            } else if (c != u'\n') {
                limpo[i] = u' ';
            }
            break;
        }
    }
    return limpo;
}

// Whether the position lies inside the argument list of a call to one of the guard's routines.
bool DentroDaGuarda(const QString& codigo, qsizetype posicao)
{
    static const QRegularExpression guarda(QStringLiteral("\\b(ServerCall|AttachCall)\\s*$"));
    int profundidade = 0;
    for (qsizetype i = posicao - 1; i >= 0; --i) {
        const QChar c = codigo.at(i);
        if (c == u')') {
            ++profundidade;
        } else if (c == u'(') {
            if (profundidade > 0) {
                --profundidade;
                continue;
            }
            if (guarda.match(codigo.left(i)).hasMatch())
                return true;
        }
    }
    return false;
}

struct Achado
{
    QString fonte;
    int linha;
    QString metodo;
};

TEST(ChamadasAoServidor, CadaIdaAoServidorPassaPelaGuarda)
{
    const QDir raiz(kFontes);
    ASSERT_TRUE(raiz.exists()) << kFontes.toStdString();
    static const QRegularExpression chamada(
        QStringLiteral("->\\s*(%1)\\s*\\(").arg(kIdasAoServidor.join(u'|')));
    static const QRegularExpression biblioteca(
        QStringLiteral("#include\\s*[<\"](firebird/|ibase\\.h|core/data/FbInternal\\.h)"));
    QStringList alcancam;
    std::map<std::pair<QString, QString>, int> fora;
    QList<Achado> semGuarda;
    int vistas = 0;
    QDirIterator it(kFontes, { QStringLiteral("*.cpp"), QStringLiteral("*.h") }, QDir::Files,
        QDirIterator::Subdirectories);
    while (it.hasNext()) {
        const QString caminho = it.next();
        QFile arquivo(caminho);
        ASSERT_TRUE(arquivo.open(QIODevice::ReadOnly)) << caminho.toStdString();
        const QString texto = QString::fromUtf8(arquivo.readAll());
        // Only a source that includes the library's headers can reach its interfaces.
        if (!biblioteca.match(texto).hasMatch())
            continue;
        const QString relativo = raiz.relativeFilePath(caminho);
        alcancam << relativo;
        const QString codigo = SemComentarios(texto);
        for (auto achado = chamada.globalMatch(codigo); achado.hasNext();) {
            const QRegularExpressionMatch m = achado.next();
            ++vistas;
            if (DentroDaGuarda(codigo, m.capturedStart()))
                continue;
            const auto chave = std::make_pair(relativo, m.captured(1));
            const auto permitido = kForaDosParenteses.find(chave);
            if (permitido != kForaDosParenteses.end() && ++fora[chave] <= permitido->second)
                continue;
            semGuarda.append(
                { relativo, int(codigo.left(m.capturedStart()).count(u'\n')) + 1, m.captured(1) });
        }
    }
    QStringList lista;
    for (const Achado& a : semGuarda)
        lista << QStringLiteral("%1:%2: ->%3(").arg(a.fonte).arg(a.linha).arg(a.metodo);
    EXPECT_TRUE(lista.isEmpty()) << "chamadas ao servidor fora de detail::ServerCall/AttachCall:\n"
                                 << lista.join(u'\n').toStdString();
    // The sweep saw the layer: the files that reach the library and their calls.
    EXPECT_TRUE(alcancam.contains(QStringLiteral("core/data/FbClient.cpp")))
        << alcancam.join(u' ').toStdString();
    EXPECT_TRUE(alcancam.contains(QStringLiteral("core/data/FbStatement.cpp")));
    EXPECT_GE(vistas, 15);
    // No source outside the Firebird layer reaches the library's interfaces.
    for (const QString& fonte : alcancam)
        EXPECT_TRUE(
            QRegularExpression(QStringLiteral("^core/data/Fb[A-Za-z]+\\.(cpp|h)$")).match(fonte).hasMatch())
            << fonte.toStdString();
}

// The sweep itself: a call in the guard's parentheses passes, one beside them does not.
TEST(ChamadasAoServidor, AVarreduraVeUmaChamadaForaDaGuarda)
{
    const QString codigo
        = SemComentarios(QStringLiteral("detail::ServerCall(*h, [&] { t->commit(s.get()); });\n"
                                        "// t->rollback(s.get());\n"
                                        "t->rollback(s.get());\n"));
    const qsizetype commit = codigo.indexOf(QStringLiteral("->commit"));
    const qsizetype rollback = codigo.lastIndexOf(QStringLiteral("->rollback"));
    EXPECT_TRUE(DentroDaGuarda(codigo, commit));
    EXPECT_FALSE(DentroDaGuarda(codigo, rollback));
    EXPECT_EQ(codigo.count(QStringLiteral("->rollback")), 1); // the comment's is blanked
}

} // namespace chamadas_servidor

} // namespace SICOM_UNITY_ID
