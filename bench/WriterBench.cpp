// Times the SICOM writer: one 100,000-line file of the widest Annex II layout through
// Criar_Arquivo, Ret, GravaLinha and Fechar_Arquivo, as a file routine drives it.

#include "core/base/ArquivosAuxiliares.h"
#include "generation/EstadoGeracao.h"
#include "generation/GeraSicom.h"
#include "generation/TabelaTrailers.h"

#include <QCoreApplication>
#include <QDir>
#include <QElapsedTimer>
#include <QFileInfo>
#include <QTemporaryDir>

#include <cstdio>

using namespace sicom;

int main(int argc, char** argv)
{
    QCoreApplication app(argc, argv);
    // The line count comes from the first argument, 100,000 by default; an argument that is not a
    // number gives 0.
    const int linhas = argc > 1 ? QString::fromLocal8Bit(argv[1]).toInt() : 100000;

    QTemporaryDir pasta;
    // Auxiliary files go to the temporary folder, which is removed on exit together with the
    // output.
    DefinirPastaArquivosAuxiliares(pasta.path());
    EstadoGeracao estado;
    estado.TipoAnexo = Anexo::II;
    estado.PathTXT = pasta.path() + QLatin1Char('/');
    estado.ArqZIP = QStringLiteral("BALANCETE_06");
    estado.CheckTXT.append({ QStringLiteral("LNC   – ARQUIVO DE LANÇAMENTOS CONTÁBEIS"), true, true });
    TGeraSicom gera(estado);
    // IniciarEscrita runs once before the first Criar_Arquivo, and NomeARQ is set before
    // Criar_Arquivo is called.
    gera.IniciarEscrita();

    // Dereferences the width LarguraRegistro gives for LNC in Annex II.
    const int largura = *LarguraRegistro(Anexo::II, QStringLiteral("LNC"));
    QElapsedTimer relogio;
    relogio.start();
    estado.NomeARQ = QStringLiteral("LNC0617");
    gera.Criar_Arquivo();
    // The total is given before the loop, and PassoParcial advances it once for each written line.
    gera.DefinirTotalParcial(linhas);
    for (int i = 0; i < linhas; ++i) {
        // Field after field into one string of the layout's width, as Registro builds a record.
        QString registro;
        registro.reserve(largura);
        registro += QStringLiteral("10");
        registro += gera.Ret(QStringLiteral("N"), QString::number(i), 10);
        registro += gera.Ret(QStringLiteral("V"), QStringLiteral("%1,37").arg(i), 16);
        registro += gera.Ret(QStringLiteral("DSBarra"), QStringLiteral("30/06/2017"), 8);
        // The text field takes whatever width the other fields leave, so the record is exactly
        // largura long: 2 + 10 + 16 + 8 + (largura − 42) + 6 = largura.
        registro += gera.Ret(QStringLiteral("S"),
            QStringLiteral("Lançamento contábil nº %1 – histórico").arg(i), largura - 2 - 10 - 16 - 8 - 6);
        // estado.Seq fills the record's last six positions.
        registro += gera.Ret(QStringLiteral("N"), QString::number(estado.Seq), 6);
        gera.GravaLinha(registro);
        gera.PassoParcial();
    }
    gera.Fechar_Arquivo();
    // The measured time includes Fechar_Arquivo.
    const qint64 ms = relogio.elapsed();

    const QFileInfo info(QDir(estado.PathTXT).filePath(estado.Arq));
    // The size is read from estado.Arq inside PathTXT, and the line count is reported as linhas +
    // 1.
    std::printf("%d linhas de %d posições (%lld bytes) em %lld ms; linhas fora do leiaute: %d\n", linhas + 1,
        largura, static_cast<long long>(info.size()), static_cast<long long>(ms), gera.LinhasForaDoLeiaute());
    // Exits with 1 when any line breaks the layout's width.
    return gera.LinhasForaDoLeiaute() == 0 ? 0 : 1;
}
