#pragma once

#include "core/base/DocumentoPessoa.h"

#include <QString>
#include <QStringList>
#include <QVariantList>

#include <functional>
#include <utility>

namespace sicom {

class SqlDataSet;
struct GanchosGeracao;

// What the analysis looks at: the run's entity and year, and whether commitments must name
// their contract's supplier (CADCLI switch TCEMS_FORNCONTRATO).
struct ParametrosAnalise
{
    QString Entidade; // entity code without leading zeros
    QString Exercicio; // four digits
    bool VerificarFornecedorContrato = false;
};

// The inconsistency analysis made before a monthly remittance writes any file: fifteen
// checks of the month's data that the court's validator would reject. Each check runs one
// query on the scratch chain it is given and writes its problems, under its header, to the
// memo; a check without problems writes nothing. No widget: the run shows the memo.
class AnaliseInconsistencias
{
public:
    AnaliseInconsistencias(SqlDataSet& cdsAux, const ParametrosAnalise& parametros);

    // Called between the checks and within their loops, so that the window stays live while
    // the analysis runs (a check's single query cannot report while it runs).
    void DefinirAndamento(std::function<void()> aCada) { m_andamento = std::move(aCada); }

    // Runs the fifteen checks for the month ("05"); true when any found a problem. A database
    // error goes on to the caller, after the scratch chain was closed.
    bool ANALISAR(const QString& mes);
    // The memo's lines so far.
    const QStringList& Memo() const { return m_memo; }

    // The published check-digit rules (core/base/DocumentoPessoa.h), by which the creditors are checked.
    static bool CpfValido(const QString& texto) { return sicom::CpfValido(texto); }
    static bool CnpjValido(const QString& texto) { return sicom::CnpjValido(texto); }
    // A latitude or longitude as the court's layout wants it: exactly eight digits (GGMMSSSS).
    static bool CoordenadaValida(const QString& texto);
    // An amount with two decimals in the Brazilian form ("1.234,56").
    static QString Valor(double valor);

private:
    void GeraErroINI(QStringList& lista);
    void Iniciar(const char* titulo);
    void Problema(const QString& linha);
    void Concluir(const QStringList& dica = {});
    void Andamento() const
    {
        if (m_andamento)
            m_andamento();
    }
    QVariantList Entidade() const;

    void VerificarFornecedores();
    void VerificarEmpenhosDeObras();
    void VerificarEmpenhosDeReforco();
    void VerificarUnidadeDaObra();
    void VerificarCadastroDeObras();
    void VerificarFornecedorDoContrato();
    void VerificarVigenciaDosContratos();
    void VerificarPublicacaoDosContratos();
    void VerificarHistoricoDasOrdens();
    void VerificarFichasExtra();
    void VerificarRestosAPagar();
    void VerificarSaldoDasContas();
    void VerificarUnidadesDeMedida();
    void VerificarFonteDasDespesas();
    void VerificarDataDosEmpenhos();

    SqlDataSet& m_aux;
    ParametrosAnalise m_parametros;
    int m_mes = 0;
    QStringList m_memo;
    QStringList m_lista; // the working list of the check at hand
    bool m_problemaNaVerificacao = false;
    bool m_resultado = false;
    std::function<void()> m_andamento;
};

// Installs the analysis in the run's hooks (Annex II runs call it before any file).
void InstalarAnalise(GanchosGeracao& ganchos);

} // namespace sicom
