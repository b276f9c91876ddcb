/*
 * Builds the small controls of the planning windows and fills and reads their check lists. The
 * builders create widgets without a parent, so the layout or window that takes one in becomes its
 * owner. PreencheMarcaveis and ChavesMarcadas are a pair: the first fills a key list parallel to
 * the rows, the second turns ticked rows back into keys through it, so rows and keys must keep the
 * same order.
 */
#include "ControlesPlanejamento.h"

#include "ComboPesquisa.h"
#include "Dataset.h"
#include "ModeloDataset.h"

#include <QBoxLayout>
#include <QLabel>
#include <QListWidget>
#include <QPlainTextEdit>
#include <QToolButton>

TXDBLookUp *CaixaLookup(Dataset *ds, const QString &chave, const QString &nome, const QString &objeto, QObject *dono)
{
    auto *box = new TXDBLookUp;
    box->setObjectName(objeto);
    // a register's table is opened here; a query of the window is opened by the window
    if (qobject_cast<Tabela *>(ds) && !ds->Active())
        ds->Open();
    box->setListSource(new ModeloDataset(ds, {chave, nome}, dono));
    box->setKeyField(chave);
    box->setListField(nome);
    box->setDropDownRows(14);
    return box;
}

QToolButton *BotaoGlifo(const QString &objeto, const QString &dica, QStyle::StandardPixmap glifo)
{
    auto *b = new QToolButton;
    b->setObjectName(objeto);
    b->setToolTip(dica);
    b->setAccessibleName(dica);
    b->setIcon(b->style()->standardIcon(glifo));
    return b;
}

QToolButton *BotaoTexto(const QString &objeto, const QString &texto, const QString &dica)
{
    auto *b = new QToolButton;
    b->setObjectName(objeto);
    b->setText(texto);
    b->setToolTip(dica);
    b->setAccessibleName(dica);
    return b;
}

QPlainTextEdit *MemoRotulado(QBoxLayout *layout, const QString &objeto, const QString &rotulo, int estica)
{
    auto *memo = new QPlainTextEdit;
    memo->setObjectName(objeto);
    auto *l = new QLabel(rotulo);
    l->setBuddy(memo);
    layout->addWidget(l);
    layout->addWidget(memo, estica);
    return memo;
}

void FundoCoordenacao(QPlainTextEdit *memo)
{
    // Works on a copy of the memo's palette, so the text and selection colours stay as they were.
    QPalette p = memo->palette();
    p.setColor(QPalette::Base, QColor(240, 251, 255));
    memo->setPalette(p);
}

bool LocalizaCodigo(Dataset *ds, const QString &codigo)
{
    // An empty code ends here before the dataset is touched: it is not opened and its cursor stays
    // put.
    if (codigo.isEmpty() || (!ds->Active() && !ds->Open()))
        return false;
    return ds->Locate(QStringLiteral("Codigo"), codigo);
}

void PreencheMarcaveis(QListWidget *lista, QList<qint64> &chaves, const QList<DadosPlanos::Competencia> &linhas,
                       const QList<qint64> &marcadas)
{
    chaves.clear();
    lista->clear();
    for (const DadosPlanos::Competencia &l : linhas) {
        // Passing the list to the constructor appends the item, so row i belongs to chaves[i].
        // Keys 7 and 9 with 9 in 'marcadas' leave row 0 clear and row 1 ticked.
        auto *item = new QListWidgetItem(l.texto, lista);
        item->setFlags(item->flags() | Qt::ItemIsUserCheckable);
        item->setCheckState(marcadas.contains(l.id) ? Qt::Checked : Qt::Unchecked);
        chaves << l.id;
    }
}

QList<qint64> ChavesMarcadas(const QListWidget *lista, const QList<qint64> &chaves)
{
    QList<qint64> r;
    // Stops at the shorter of the two, so a row without a key is not read.
    for (int i = 0; i < lista->count() && i < chaves.size(); ++i)
        if (lista->item(i)->checkState() == Qt::Checked)
            r << chaves.at(i);
    return r;
}

QLabel *Rotulo(const QString &texto, QWidget *parceiro)
{
    auto *l = new QLabel(texto);
    l->setBuddy(parceiro);
    return l;
}
