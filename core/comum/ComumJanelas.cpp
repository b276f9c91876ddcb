/*
 * Builds common window parts and gives edits and search lists their shared key behaviour. The
 * builders return widgets for the caller to place and connect; the grid only views the model it
 * receives. The two input helpers work differently: one connects itself to an edit, while the
 * other must be called from the caller's event filter, whose result tells Qt whether to stop the
 * key.
 */
#include "ComumJanelas.h"

#include <QBoxLayout>
#include <QHeaderView>
#include <QKeyEvent>
#include <QLineEdit>
#include <QPushButton>
#include <QTabWidget>
#include <QTableView>

AbasJanela CriaAbas(QWidget *janela, const QString &tituloConsulta)
{
    AbasJanela a;
    a.controle = new QTabWidget(janela);
    a.controle->setObjectName(QStringLiteral("PageControl1"));
    // Created without a parent: addTab hands both pages to the tab widget, which then owns them.
    a.cadastro = new QWidget;
    a.cadastro->setObjectName(QStringLiteral("Cadastro"));
    a.consulta = new QWidget;
    a.consulta->setObjectName(QStringLiteral("Consulta"));
    a.controle->addTab(a.cadastro, QStringLiteral("Cadastro"));
    a.controle->addTab(a.consulta, tituloConsulta);
    return a;
}

QTableView *GradeLeitura(QWidget *pai, QAbstractItemModel *modelo)
{
    auto *g = new QTableView(pai);
    g->setObjectName(QStringLiteral("Grade1"));
    g->setModel(modelo);
    g->setSelectionBehavior(QAbstractItemView::SelectRows);
    g->setSelectionMode(QAbstractItemView::SingleSelection);
    g->setEditTriggers(QAbstractItemView::NoEditTriggers);
    g->horizontalHeader()->setStretchLastSection(true);
    g->verticalHeader()->hide();
    return g;
}

QPushButton *BotaoBarra(QWidget *pai, QBoxLayout *barra, const QString &texto, const QString &nome)
{
    auto *b = new QPushButton(texto, pai);
    b->setObjectName(nome);
    b->setAutoDefault(false);
    barra->addWidget(b);
    return b;
}

void DigitaMaiusculas(QLineEdit *edit)
{
    QObject::connect(edit, &QLineEdit::textEdited, edit, [edit](const QString &t) {
        if (t == t.toUpper())
            return;
        // setText moves the cursor to the end, so its place is saved first. It emits textChanged
        // but not textEdited, so this handler does not call itself.
        const int pos = edit->cursorPosition();
        edit->setText(t.toUpper());
        edit->setCursorPosition(pos);
    });
}

bool TeclaPesquisaLista(QObject *alvo, QEvent *e, QWidget *pesquisa, QWidget *lista,
                        const std::function<void()> &enterNaLista)
{
    if (e->type() != QEvent::KeyPress)
        return false;
    const int tecla = static_cast<QKeyEvent *>(e)->key();
    const bool enter = tecla == Qt::Key_Return || tecla == Qt::Key_Enter;
    if (alvo == pesquisa && (enter || tecla == Qt::Key_Down)) {
        lista->setFocus();
        return true;
    }
    // Down is not taken here, so the list still moves its own current row.
    if (alvo == lista && enter) {
        enterNaLista();
        return true;
    }
    return false;
}
