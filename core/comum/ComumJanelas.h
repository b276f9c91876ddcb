#pragma once
#include <QString>
#include <functional>

class QAbstractItemModel;
class QBoxLayout;
class QEvent;
class QLineEdit;
class QObject;
class QPushButton;
class QTabWidget;
class QTableView;
class QWidget;

// Pieces windows are built of, so each lays out and answers keys the same way (the caption
// line at the top of a window is Tela::titulo).

// The "Cadastro" tab and the list tab of a window ("Consulta - (F2)" or its own title).
struct AbasJanela
{
    QTabWidget *controle = nullptr;   // PageControl1
    QWidget *cadastro = nullptr, *consulta = nullptr;
};
AbasJanela CriaAbas(QWidget *janela, const QString &tituloConsulta);

// A read-only grid of whole rows over a model.
QTableView *GradeLeitura(QWidget *pai, QAbstractItemModel *modelo);

// A button of a window's bar, that Enter does not press unless it has the focus.
QPushButton *BotaoBarra(QWidget *pai, QBoxLayout *barra, const QString &texto, const QString &nome);

// Letters typed into the edit are written in upper case.
void DigitaMaiusculas(QLineEdit *edit);

// Keys of a search box above its list, for an event filter on both: Enter or Down in the box
// goes to the list; Enter in the list runs enterNaLista. True when the key was taken.
bool TeclaPesquisaLista(QObject *alvo, QEvent *e, QWidget *pesquisa, QWidget *lista,
                        const std::function<void()> &enterNaLista);
