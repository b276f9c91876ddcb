#pragma once
#include <QPointer>
#include <QString>
#include <QStringList>
#include <QVariant>
#include <functional>

class QWidget;

// The windows of every feature, found by class name ("TF_Aluno"). Each subsystem registers
// its windows here and the main window's menus open them through it, so the main window
// does not depend on them. A menu entry whose window is not registered stays disabled.
namespace RegistroJanelas {

// Makes the window; "parametro" carries what the caller hands over (for instance the key of a
// notice for "TF_MostraMensagem"); most windows ignore it.
using Fabrica = std::function<QWidget *(QWidget *pai, const QVariant &parametro)>;
// A routine run from a menu entry that is not a window (for instance "AtualizaFaltas").
using Acao = std::function<void(QWidget *pai)>;

void registra(const QString &classe, Fabrica fabrica);
void registra(const QString &classe, std::function<QWidget *(QWidget *pai)> fabrica);
void registraAcao(const QString &nome, Acao acao);

bool existe(const QString &classe);
bool existeAcao(const QString &nome);

// The window of the class now open (its "global"), or null.
QWidget *aberta(const QString &classe);

// Creates the window when none is open and shows it. Modal: waits until the window closes;
// the window is released when it closes. Not modal: shows it (or brings the open one to the
// front) and returns. False when the class is not registered.
bool abre(const QString &classe, QWidget *pai, bool modal = true, const QVariant &parametro = {});
// Runs a registered routine; false when it is not registered.
bool executa(const QString &nome, QWidget *pai);

// Forgets every registration (tests).
void limpa();

} // namespace RegistroJanelas
