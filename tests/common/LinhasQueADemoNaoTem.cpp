/*
 * Adds to the demo database rows it lacks, and takes them out again when the object is destroyed.
 * The constructor works in one transaction of the data module's connection. It reads the exercise
 * year from CADCLI, then adds negative returns of up to two transfers of that year, annulments of
 * up to two unpaid invoice liquidations with their invoices, and a receipt counter when none
 * exists. It keeps each new row's key in the members. The destructor deletes by those keys in a
 * second transaction and logs a failure instead of throwing.
 */
#include "common/LinhasQueADemoNaoTem.h"

#include "core/data/BaseDados.h"
#include "core/data/Statement.h"

#include <QDate>
#include <QDebug>

#include <stdexcept>

namespace sicom::test {

namespace {

// Runs the query with bound parameters and copies each fetched row into a QVariantList. A query
// that matches nothing gives an empty list, which each caller checks or loops over.
QList<QVariantList> Linhas(fb::Transaction& transacao, const QString& sql, const QVariantList& parametros)
{
    fb::Statement consulta(transacao, sql);
    consulta.SetParams(parametros);
    QList<QVariantList> linhas;
    consulta.FetchEach(
        transacao, [&](ClientDataSet::Row&& linha) { linhas << QVariantList(linha.begin(), linha.end()); });
    return linhas;
}

// Runs an INSERT ... RETURNING and gives back the first returned column. No row, or an empty one,
// throws, so a key never goes into the members as null.
QVariant Inserir(fb::Transaction& transacao, const QString& sql, const QVariantList& parametros)
{
    fb::Statement insercao(transacao, sql);
    insercao.SetParams(parametros);
    const std::optional<QVariantList> linha = insercao.ExecuteSingleRow(transacao);
    if (!linha || linha->isEmpty())
        throw std::runtime_error("inserção sem a chave devolvida: " + sql.toStdString());
    return linha->first();
}

} // namespace

LinhasQueADemoNaoTem::LinhasQueADemoNaoTem()
{
    DM->Conexao.Run([this](fb::Transaction& transacao) {
        // FIRST 1 with no ORDER BY reads the year from whichever CADCLI row comes first; an empty
        // table stops the constructor with an exception.
        const QList<QVariantList> ano
            = Linhas(transacao, QStringLiteral("SELECT FIRST 1 MEXER FROM CADCLI"), {});
        if (ano.isEmpty())
            throw std::runtime_error("a demo não tem o exercício em CADCLI");
        const int exercicio = ano.first().first().toInt();

        // The chamber gives back part of two of the year's monthly shares: the same entities and
        // accounts, a negative value some days later.
        const QList<QVariantList> repasses = Linhas(transacao,
            QStringLiteral("SELECT FIRST 2 ENTIDADEORIGEM, ENTIDADEDESTINO, CONTAORIGEM, CONTADESTINO, "
                           "CONTADORIGEM, CONTADDESTINO, VALOR, DTLAN FROM TRANSFENTIDADE "
                           "WHERE VALOR > 0 AND EXTRACT(YEAR FROM DTLAN) = ? ORDER BY DTLAN, TRANSFENTIDADE"),
            { exercicio });
        for (const QVariantList& repasse : repasses) {
            // Column 7 is DTLAN, for example 15/03 becomes 20/03, and the history then reads
            // "DEVOLUÇÃO DE DUODÉCIMO 03/yyyy".
            const QDate dia = repasse.at(7).toDate().addDays(5);
            // The value is a tenth of the original, negated: a share of 1200.00 is returned as
            // -120.00. The key that RETURNING gives is kept for the destructor.
            m_transferencias << Inserir(transacao,
                QStringLiteral("INSERT INTO TRANSFENTIDADE (ENTIDADEORIGEM, ENTIDADEDESTINO, CONTAORIGEM, "
                               "CONTADESTINO, CONTADORIGEM, CONTADDESTINO, VALOR, DTLAN, HISTO) "
                               "VALUES (?, ?, ?, ?, ?, ?, ?, ?, ?) RETURNING TRANSFENTIDADE"),
                { repasse.at(0), repasse.at(1), repasse.at(2), repasse.at(3), repasse.at(4), repasse.at(5),
                    -repasse.at(6).toDouble() / 10, dia,
                    QStringLiteral("DEVOLUÇÃO DE DUODÉCIMO %1")
                        .arg(dia.toString(QStringLiteral("MM/yyyy"))) });
        }

        // Two unpaid invoices' liquidations of the budget annulled in their own month, each with its
        // invoice.
        const QList<QVariantList> liquidacoes = Linhas(transacao,
            QStringLiteral(
                "SELECT FIRST 2 S.PKEMP, S.NUMSUB, S.NUMLIQ, S.FICHA, S.DATAE, S.VADEM, S.VINGRUPO, "
                "S.VINCODIGO, N.NOTA, N.SERIE, (SELECT MAX(X.NUMSUB) FROM DESSUB X WHERE X.PKEMP = S.PKEMP) "
                "FROM DESSUB S JOIN NOTA N ON N.PKEMP = S.PKEMP AND N.NUMSUB = S.NUMSUB "
                "JOIN DESPES B ON B.PKEMP = S.PKEMP JOIN DESDIS C ON C.FICHA = B.FICHA "
                "WHERE C.EXTRA = 'N' AND S.DOC = 'NOTA FISCAL' AND S.VADEM > 0 AND S.DTPAG IS NULL "
                "AND EXTRACT(YEAR FROM S.DATAE) = ? ORDER BY S.DATAE, S.PKEMP"),
            { exercicio });
        for (const QVariantList& liquidacao : liquidacoes) {
            const QVariant pkemp = liquidacao.at(0);
            // Column 10 is the highest NUMSUB of this PKEMP, read before any insert; one more, for
            // example 4 becomes 5, gives the annulment a new number.
            const int numsub = liquidacao.at(10).toInt() + 1;
            // VADEM is negated so that the annulment cancels the whole liquidation; the NOTA row
            // below uses the same negative value.
            const double valor = -liquidacao.at(5).toDouble();
            // NUMSUBA points back at the annulled liquidation's NUMSUB, and DATAE repeats its
            // date, so the annulment falls in the same month.
            fb::ExecuteSql(transacao,
                QStringLiteral(
                    "INSERT INTO DESSUB (PKEMP, NUMSUB, NUMSUBA, NUMLIQ, FICHA, DATAE, VADEM, VAPAG, "
                    "DESCO, DOC, VINGRUPO, VINCODIGO, PRODU) "
                    "VALUES (?, ?, ?, ?, ?, ?, ?, 0, 0, 'NOTA FISCAL', ?, ?, ?)"),
                { pkemp, numsub, liquidacao.at(1), liquidacao.at(2), liquidacao.at(3), liquidacao.at(4),
                    valor, liquidacao.at(6), liquidacao.at(7),
                    QStringLiteral("ANULAÇÃO DA NOTA FISCAL %1").arg(liquidacao.at(8).toString()) });
            // Recorded before the invoice insert, so a failure there still leaves this DESSUB key
            // for the destructor.
            m_liquidacoes << QVariantList { pkemp, numsub };
            m_notas << Inserir(transacao,
                QStringLiteral("INSERT INTO NOTA (PKEMP, NUMSUB, NOTA, SERIE, DTLAN, VALOR) "
                               "VALUES (?, ?, ?, ?, ?, ?) RETURNING ID"),
                { pkemp, numsub, liquidacao.at(8), liquidacao.at(9), liquidacao.at(4), valor });
        }

        // The receipts' counter of the entity that pays by receipt, unless a run made it already.
        const QList<QVariantList> recibo = Linhas(transacao,
            QStringLiteral("SELECT FIRST 1 C.EMPRESA FROM DESSUB S JOIN DESPES B ON B.PKEMP = S.PKEMP "
                           "JOIN DESDIS C ON C.FICHA = B.FICHA WHERE S.DOC = 'RECIBO' "
                           "AND EXTRACT(YEAR FROM S.DATAE) = ? ORDER BY S.DATAE"),
            { exercicio });
        // A year with no receipt liquidation creates no counter, and CriouContador stays false.
        if (!recibo.isEmpty()) {
            const QVariantList chave { recibo.first().first(), exercicio, QStringLiteral("RECIBO") };
            // The key is bound twice: once for the inserted values and once for the NOT EXISTS
            // test. Only a count of 1 records it, so a counter found already made is never deleted
            // later.
            if (fb::ExecuteSql(transacao,
                    QStringLiteral(
                        "INSERT INTO TCE_CONTROLE (UF, EMPRESA, ANO, TIPO_CONTROLE, CONTROLE, "
                        "MES_INICIO) SELECT 'MS', ?, ?, ?, '0', 1 FROM RDB$DATABASE WHERE NOT EXISTS "
                        "(SELECT 1 FROM TCE_CONTROLE WHERE UF = 'MS' AND EMPRESA = ? AND ANO = ? "
                        "AND TIPO_CONTROLE = ?)"),
                    chave + chave)
                == 1)
                m_contador = chave;
        }
    });
}

LinhasQueADemoNaoTem::~LinhasQueADemoNaoTem()
{
    // Wrapped so that a database error cannot escape the destructor.
    try {
        DM->Conexao.Run([this](fb::Transaction& transacao) {
            // Invoices are deleted before the DESSUB rows they were inserted with.
            for (const QVariant& nota : std::as_const(m_notas))
                fb::ExecuteSql(transacao, QStringLiteral("DELETE FROM NOTA WHERE ID = ?"), { nota });
            for (const QVariantList& liquidacao : std::as_const(m_liquidacoes))
                fb::ExecuteSql(transacao, QStringLiteral("DELETE FROM DESSUB WHERE PKEMP = ? AND NUMSUB = ?"),
                    liquidacao);
            for (const QVariant& transferencia : std::as_const(m_transferencias))
                fb::ExecuteSql(transacao,
                    QStringLiteral("DELETE FROM TRANSFENTIDADE WHERE TRANSFENTIDADE = ?"), { transferencia });
            // Empty unless this object inserted the counter itself.
            if (!m_contador.isEmpty())
                fb::ExecuteSql(transacao,
                    QStringLiteral("DELETE FROM TCE_CONTROLE WHERE UF = 'MS' AND EMPRESA = ? AND ANO = ? AND "
                                   "TIPO_CONTROLE = ?"),
                    m_contador);
        });
    } catch (const std::exception& erro) {
        qWarning().noquote() << "Linhas acrescentadas à demo não retiradas:" << erro.what();
    }
}

} // namespace sicom::test
