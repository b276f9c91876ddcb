#pragma once
#include <QHash>
#include <QList>
#include <QPair>
#include <QString>

class QGroupBox;
class QWidget;
class TF_Cadastro;

// A register's form written as rows of fields: each field a caption, a column and the kind of
// control; AdicionaCampos lays the rows out in an edit group (every caption the buddy of its
// control) and binds them to the register's record.
struct CampoForm
{
    enum Tipo {
        Texto,    // line edit of at most 'tamanho' characters
        Data,     // date edit (can be empty)
        Memo,     // several lines; Enter stays a line break
        Opcoes,   // choices of 'opcoes' ("Masculino=M;Feminino=F"), the caption as the group's title
        Marca,    // check box "S"/"N", the caption as its text
        Mascara,  // line edit typed in the form of 'opcoes' (an input mask)
        Decimal,  // 'tamanho' digits before the separator, 'casas' after; "," or "." as separator
        Rotulo    // a caption alone, heading the row
    };
    QString rotulo;
    QString coluna;
    Tipo tipo = Texto;
    int tamanho = 0;
    QString opcoes;
    int casas = 0;
};
using LinhaForm = QList<CampoForm>;

// Lays out and binds the rows; returns the controls by column. A text field is as wide as its
// size asks, the longer ones sharing what the row has left.
QHash<QString, QWidget *> AdicionaCampos(TF_Cadastro *registro, QGroupBox *grupo, const QList<LinhaForm> &linhas);

// The controls of a row laid out by TF_Cadastro::adicionaLinha share its free width, each by
// its stretch, instead of leaving it empty at the row's end.
void EsticaNaLinha(QWidget *fila, const QList<QPair<QWidget *, int>> &controles);
