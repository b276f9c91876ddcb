#pragma once
#include <QLabel>
#include "DadosPlanos.h"

#include <QList>
#include <QPair>
#include <QString>
#include <QStyle>

class QAbstractItemModel;
class QListWidget;
class QBoxLayout;
class QObject;
class QPlainTextEdit;
class QToolButton;
class TXDBLookUp;
class Dataset;

// Controls the planning windows share.

// A label whose buddy is the control it names (focus and screen readers).
QLabel *Rotulo(const QString &texto, QWidget *parceiro);

// A lookup box over a dataset (a table is opened when it is not; a query is left to its window), keyed by one field and showing another,
// 14 rows dropped down; the model belongs to 'dono'.
TXDBLookUp *CaixaLookup(Dataset *ds, const QString &chave, const QString &nome, const QString &objeto, QObject *dono);
// A small button with a glyph; its hint is also its name for screen readers.
QToolButton *BotaoGlifo(const QString &objeto, const QString &dica, QStyle::StandardPixmap glifo);
// A small button with a text ("R", "L").
QToolButton *BotaoTexto(const QString &objeto, const QString &texto, const QString &dica);
// A memo under its caption (its buddy), added to a layout with the stretch given.
QPlainTextEdit *MemoRotulado(QBoxLayout *layout, const QString &objeto, const QString &rotulo, int estica);
// The pale blue background of the coordination's remarks.
void FundoCoordenacao(QPlainTextEdit *memo);
// Puts a register's cursor (opened when it is not) on the row of a code ("Codigo"); false when
// the code is empty or not found.
bool LocalizaCodigo(Dataset *ds, const QString &codigo);

// A check list of keyed lines: the texts in the order given, each ticked when its key is one of
// 'marcadas'; 'chaves' receives the key of each line. Emptied first.
void PreencheMarcaveis(QListWidget *lista, QList<qint64> &chaves, const QList<DadosPlanos::Competencia> &linhas,
                       const QList<qint64> &marcadas);
// The keys of the ticked lines, in list order.
QList<qint64> ChavesMarcadas(const QListWidget *lista, const QList<qint64> &chaves);
