#pragma once

// The windows the main window opens but that belong to the subsystems built on top of the
// core (generation, settings, reports). The program body registers them; an item whose window
// is not registered tells the user it is not available yet. This keeps the core free of
// dependencies on the subsystems that depend on it.

#include <QString>

#include <functional>

class QDialog;
class QWidget;

namespace sicom {

class ClientDataSet;

// Creates a window that the main window shows as a maximised child window. The window keeps
// itself in its global instance variable and clears it when destroyed.
using FabricaJanelaMdi = std::function<QWidget*()>;
// Creates a window that the main window shows modally; owner is the main window for the
// windows it owns, null for application-owned ones.
using FabricaJanelaModal = std::function<QDialog*(QWidget* owner)>;
// Previews the generation error log (loaded, unfiltered, at its first row).
using VisualizadorLogErros = std::function<void(ClientDataSet& log, QWidget* parent)>;

void RegistrarJanelaMdi(const QString& classe, FabricaJanelaMdi fabrica);
void RegistrarJanelaModal(const QString& classe, FabricaJanelaModal fabrica);
void RegistrarVisualizadorLogErros(VisualizadorLogErros visualizador);

// Empty functions when nothing is registered.
FabricaJanelaMdi FabricaMdi(const QString& classe);
FabricaJanelaModal FabricaModal(const QString& classe);
VisualizadorLogErros VisualizadorLog();

void LimparRegistroJanelas(); // tests

} // namespace sicom
