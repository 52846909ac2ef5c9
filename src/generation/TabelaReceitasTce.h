#pragma once

#include <QHash>
#include <QString>

namespace sicom {

class ClientDataSet;

// The court's revenue table MS_Receitas_2017.XML (fields CODIGO, ESPECIFICACAO, TIPO), found in
// the court's folder whatever the case of its name. Codes are looked up in their digits-only
// form, so "1112.04.31" in the file answers for "11120431" and the other way round.
class TabelaReceitasTce
{
public:
    struct Rubrica
    {
        QString Codigo; // as the court writes it, trimmed
        QString Especificacao; // trimmed
        bool Sintetica = false; // TIPO "Sintética"
        bool Analitica = false; // TIPO "Analítica"
    };

    static QString NomeArquivo(); // "MS_Receitas_2017.XML"
    // Loads the table into a dataset (the search window's grid). A missing or unreadable file
    // raises DataSetError naming it.
    static void Carregar(ClientDataSet& destino, const QString& pasta);

    // Reads the whole table; raises as Carregar does.
    explicit TabelaReceitasTce(const QString& pasta);

    // The first row of the code (any form); null when the table has none.
    const Rubrica* Buscar(const QString& codigo) const;

private:
    QHash<QString, Rubrica> m_rubricas;
};

// The court code of a revenue rubric (NNNN.NN.NN.NN, or its ten digits without dots): the digits
// of its first three parts when the table lists them as an analytic code, else an empty text.
QString RETORNA_RECEITA(const TabelaReceitasTce& tabela, const QString& rubrica);

// The court code of a line that the automatic fill did not find: the parent at the third level
// (last pair "00"), else the parent at the second level ("00.00"); a second-level rubric keeps
// its line empty. Worked on the rubric's ten digits, so dotted and undotted rubrics fill alike.
// The revenue-correspondence window completes its empty lines with it, and so does the demo.
QString CodigoPorAscendente(const TabelaReceitasTce& tabela, const QString& rubrica);

} // namespace sicom
