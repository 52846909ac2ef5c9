#pragma once

// Rows the demo lacks so that every register window has rows to type into: returns of the
// chamber's monthly share (negative transfers between entities), a document counter and annulled
// invoices (each an annulment of an unpaid invoice's liquidation with its invoice). They go into a
// sweep session's own copy of the demo, never into the shipped demo, whose tables feed the files
// that other tests compare. Every key is read from the demo by SQL; the rows are written through the
// global data module's connection (the program's session), with bound parameters.

#include <QVariantList>

namespace sicom::test {

class LinhasQueADemoNaoTem
{
public:
    LinhasQueADemoNaoTem(); // adds the rows; a failure throws
    ~LinhasQueADemoNaoTem(); // takes them out again (a suite that shares its session)
    LinhasQueADemoNaoTem(const LinhasQueADemoNaoTem&) = delete;
    LinhasQueADemoNaoTem& operator=(const LinhasQueADemoNaoTem&) = delete;

    int Devolucoes() const { return int(m_transferencias.size()); }
    int NotasAnuladas() const { return int(m_notas.size()); }
    bool CriouContador() const { return !m_contador.isEmpty(); }

private:
    QVariantList m_transferencias; // TRANSFENTIDADE keys
    QList<QVariantList> m_liquidacoes; // DESSUB keys (PKEMP, NUMSUB) of the annulments
    QVariantList m_notas; // NOTA keys
    QVariantList m_contador; // TCE_CONTROLE key (EMPRESA, ANO, TIPO_CONTROLE), when it was missing
};

} // namespace sicom::test
