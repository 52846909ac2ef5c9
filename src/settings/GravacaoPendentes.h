#pragma once

#include "core/data/BaseDados.h"

#include <QList>
#include <QString>
#include <QStringList>

#include <functional>

class QWidget;

namespace sicom {

// Posts the cell still open in janela's grids (a value picked or typed and not yet left: a key
// pressed the save) and the row being edited in the grid of lista, and applies every pending
// change in one transaction. A cell that refuses its text keeps the window and saves nothing; a
// refusal of the database shows erro with the reason ("Erro") and keeps the changes pending;
// otherwise shows sucesso. Returns whether everything was saved.
bool GravarPendentes(QWidget* janela, SqlDataSet& lista, const QString& erro, const QString& sucesso,
    const QString& tituloSucesso = QStringLiteral("Informação"));

// What leaving typed and unsaved changes does, the same in every window that keeps them (closing
// the window, or reading its list again): the row being typed is posted and, when any of listas
// then holds changes, the user is asked "Gravar as alterações?" (Sim / Não / Cancelar, Cancelar
// the default, so that a stray Enter loses nothing and writes nothing). Sim saves them with
// gravar, the window's own save (true when saved: a refused save keeps the window and the
// changes); Não discards them; Cancelar keeps them. Returns whether the window may go on (not
// after a failure on the way, which is reported). janela: the window, whose cell still being
// typed is posted even when the application's focus is elsewhere (PostarEditorAberto).
bool LiberarPendentes(
    const QList<ClientDataSet*>& listas, const std::function<bool()>& gravar, QWidget* janela = nullptr);

} // namespace sicom
