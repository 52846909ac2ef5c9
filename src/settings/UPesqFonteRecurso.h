#pragma once

#include "settings/JanelaEscolha.h"

namespace sicom {

// Picks a funding-source group ("FONGRUPO") or especificação ("FONCODIGO"); the especificações
// may be restricted to a comma-separated list. After an accepted exec() Codigo() is the pick.
class TFrmPesqFonteRecurso : public TJanelaEscolha
{
    Q_OBJECT
public:
    TFrmPesqFonteRecurso(QWidget* parent, const QString& vsTipoPesquisa, const QString& vsCriterio);

    QString Codigo() const;
};

// The codes of a comma-separated list, unquoted and trimmed, each to be bound on its own.
QStringList CodigosDaLista(const QString& lista);
// "?, ?, ?" for n codes.
QString Marcas(int n);

} // namespace sicom
