/*
 * Fills the contract and procurement tables that the search windows read, scaled by the demo's
 * scale. It inserts two entity groups first, then the procurement processes, each as a CADLIC row
 * and a CADLICITACAO row. The contracts come last, and every third one gets an addendum. Each
 * contract derives its process number, modality and process code from its own index, so a contract
 * always agrees with the process it names. Every value is computed from the loop index, so the
 * same scale always produces the same rows.
 */
#include "db/tools/DemoContratos.h"

#include "core/base/Funcoes.h"
#include "core/data/Statement.h"
#include "core/data/Transaction.h"

#include <QDate>
#include <QStringList>
#include <QVariantList>

namespace sicom {

namespace {

// The objects are picked by index modulo six, so contracts and processes cycle through them in
// turn.
const QStringList kObjetos {
    QStringLiteral("AQUISIÇÃO DE MATERIAL DE EXPEDIENTE"),
    QStringLiteral("CONSTRUÇÃO DE UNIDADE BÁSICA DE SAÚDE"),
    QStringLiteral("LOCAÇÃO DE VEÍCULOS PARA O TRANSPORTE ESCOLAR"),
    QStringLiteral("FORNECIMENTO DE MEDICAMENTOS - 50% DA DEMANDA ANUAL"),
    QStringLiteral("PRESTAÇÃO DE SERVIÇOS DE INFORMÁTICA"),
    QStringLiteral("REFORMA DA PRAÇA D'ÁGUA"),
};

// A modality's short code goes to CADLICITACAO.MODLIC, and its name goes to CADLIC.LICIT and
// CONTRATOS.MODALI.
struct ModalidadeDemo
{
    const char* codigo;
    const char* nome;
};

// There are five entries, picked by index modulo five. For example, process 4 takes "IN01".
const ModalidadeDemo kModalidades[] = {
    { "DI01", "DISPENSA" },
    { "CCO2", "MAT / SERV - CONVITE" },
    { "TOM3", "MAT / SERV - TOMADA" },
    { "PP01", "PREGÃO PRESENCIAL" },
    { "IN01", "INEXIGIBILIDADE" },
};

} // namespace

// The scale is clamped to at least 1 for both counts. With scale 2 this writes 40 processes and 60
// contracts.
void FillContratosLicitacoes(fb::Transaction& tx, int scale)
{
    fb::Statement grupo(tx, QStringLiteral("INSERT INTO TABEMPGRUPO (GRUPO, DESCRICAO) VALUES (?, ?)"));
    for (const QVariantList& g : { QVariantList { 1, QStringLiteral("ADMINISTRAÇÃO DIRETA") },
             QVariantList { 2, QStringLiteral("FUNDOS MUNICIPAIS") } }) {
        grupo.SetParams(g);
        grupo.Execute(tx);
    }

    fb::Statement cadlic(tx,
        QStringLiteral("INSERT INTO CADLIC (NUMLIC, COMP, EMPRESA, PROCLIC, LICIT, DATAE, PROCESSO) "
                       "VALUES (?, ?, ?, ?, ?, ?, ?)"));
    fb::Statement cadlicitacao(tx,
        QStringLiteral(
            "INSERT INTO CADLICITACAO (NUMLIC, MODLIC, PROCLIC, NLICITACAO, LICITACAO, EMPRESA, OBS) "
            "VALUES (?, ?, ?, ?, ?, ?, ?)"));
    // Contracts refer to processes 1 to processos, so this count must be known before the contract
    // loop.
    const int processos = 20 * std::max(1, scale);
    for (int i = 1; i <= processos; ++i) {
        // For example, i = 7 gives kModalidades[2], "TOM3", and entity 2.
        const ModalidadeDemo& m = kModalidades[i % std::size(kModalidades)];
        const int empresa = 1 + i % 3;
        // Every fourth process belongs to year 16, the rest to year 17. So i = 4 gives "000004/16"
        // and i = 5 gives "000005/17".
        const int ano = i % 4 == 0 ? 16 : 17;
        const QString proclic = IntZero(i, 6) + QStringLiteral("/%1").arg(ano);
        const QString objeto = kObjetos[i % kObjetos.size()];
        // The day is 1 + i % 28, which is at most 28, so the date is valid in every month.
        cadlic.SetParams({ i, QString::number(i % 8), empresa, proclic, QString::fromUtf8(m.nome),
            QDate(2000 + ano, 1 + i % 12, 1 + i % 28), QStringLiteral("PA-%1").arg(i) });
        cadlic.Execute(tx);
        // The process's own number runs from 1 to 40 and repeats. For example, i = 41 gives
        // "2/17".
        cadlicitacao.SetParams({ i, QString::fromLatin1(m.codigo), proclic, QString::number(i),
            QString::number(1 + i % 40) + QStringLiteral("/%1").arg(ano), empresa, objeto });
        cadlicitacao.Execute(tx);
    }

    fb::Statement contrato(tx,
        QStringLiteral(
            "INSERT INTO CONTRATOS (CODIGO, EMPRESA, ANO, CODIF, CONTRATONUM, TIPOCO, OBJETO, "
            "OBJETO_COMPLETO, "
            "VALCON, DTASSI, VIGENI, VIGENF, DTPUBL, NUMLIC, PROCLIC, NUMLICMOD, MODALI, NPROLI, "
            "TIPO_CONTRATO, "
            "ADITADO, EMPENHADOANT, EMPENHADO, LIQUIDADOANT, LIQUIDADO, SALDOEMPENHAR, SALDOLIQUIDAR, "
            "SALDOARRECADADO, SALDOARRECADADOANT, SALDOARRECADAR) "
            "VALUES (?, ?, ?, ?, ?, ?, ?, ?, ?, ?, ?, ?, ?, ?, ?, ?, ?, ?, ?, ?, ?, ?, ?, ?, ?, ?, ?, ?, "
            "?)"));
    fb::Statement aditamento(tx,
        QStringLiteral("INSERT INTO CONTRATOSADITAMENTO (ID, CONTRATO, TERMO, DTLAN, VALOR, DESCRICAO, "
                       "DATAENCERRAMENTO, DTPUBLICACAO) VALUES (?, ?, ?, ?, ?, ?, ?, ?)"));
    // Thirty contracts per step of the scale. The addendum ID counter keeps counting across all of
    // them.
    const int contratos = 30 * std::max(1, scale);
    int aditamentos = 0;
    for (int i = 1; i <= contratos; ++i) {
        // Codes run 0001/17 up; beyond 9999 a year they go on in the years before.
        const int ano = 17 - (i - 1) / 9999;
        const QString codigo = IntZero((i - 1) % 9999 + 1, 4) + QStringLiteral("/%1").arg(IntZero(ano, 2));
        // The process is chosen cyclically and always lies between 1 and processos. For example,
        // with 20 processes, i = 20 gives process 1.
        const int processo = 1 + i % processos;
        // The modality comes from the process number, not the contract's, with the same formula
        // the process loop used. This keeps MODALI equal to the process's modality.
        const ModalidadeDemo& m = kModalidades[processo % std::size(kModalidades)];
        const QDate assinatura(2000 + ano, 1 + i % 12, 1 + i % 28);
        // Values fall between 1000 and 250999. For example, i = 1 gives 8919.
        const double valor = 1000.0 + (i * 7919) % 250000;
        // Every tenth contract is "R", contracts ending in 5 get a NULL type, and the rest are
        // "P".
        const QString tipo = i % 10 == 0 ? QStringLiteral("R")
            : i % 10 == 5                ? QString()
                                         : QStringLiteral("P");
        const QString objeto = kObjetos[i % kObjetos.size()];
        const double empenhado = valor * 0.4;
        // ADITADO holds 25% of the value exactly when the addendum below is written. The other
        // balances follow from a 40% committed share: SALDOEMPENHAR comes to 50% of the value.
        contrato.SetParams(
            { codigo, 1 + i % 3, 2000 + ano, 2 + i % 7, QStringLiteral("CT-%1").arg(i), "01", objeto,
                objeto + QStringLiteral(", CONFORME TERMO DE REFERÊNCIA E PROPOSTA VENCEDORA DO CONTRATO ")
                    + codigo + QStringLiteral("."),
                valor, assinatura, assinatura, assinatura.addYears(1), assinatura.addDays(5), processo,
                IntZero(processo, 6) + QStringLiteral("/%1").arg(processo % 4 == 0 ? 16 : 17),
                QString::number(1 + processo % 40), QString::fromUtf8(m.nome),
                QStringLiteral("PA-%1").arg(processo), tipo.isEmpty() ? QVariant() : QVariant(tipo),
                i % 3 == 0 ? valor * 0.25 : 0.0, valor * 0.1, empenhado, valor * 0.1, empenhado * 0.5,
                valor - empenhado - valor * 0.1, empenhado * 0.5, valor * 0.3, valor * 0.2, valor * 0.5 });
        contrato.Execute(tx);
        // The same i % 3 test as ADITADO above, so every contract with an addendum amount has
        // exactly one addendum row.
        if (i % 3 == 0) {
            ++aditamentos;
            // Worked example: contract 3 signed with value 24757 gets addendum 1, term "00001/17",
            // worth 6189.25, dated six months after signing and published three days later.
            aditamento.SetParams({ aditamentos, codigo,
                IntZero(aditamentos % 99999, 5) + QStringLiteral("/17"), assinatura.addMonths(6),
                valor * 0.25, QStringLiteral("PRORROGAÇÃO DE PRAZO E ACRÉSCIMO DE VALOR"),
                assinatura.addYears(2), assinatura.addMonths(6).addDays(3) });
            aditamento.Execute(tx);
        }
    }
}

} // namespace sicom
