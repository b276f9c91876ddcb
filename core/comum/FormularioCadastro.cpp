#include "FormularioCadastro.h"

#include "Cadastro.h"
#include "EditData.h"

#include <QHBoxLayout>
#include <QLabel>
#include <QPlainTextEdit>

namespace {

QList<QPair<QString, QString>> escolhas(const QString &opcoes)
{
    QList<QPair<QString, QString>> r;
    for (const QString &o : opcoes.split(u';', Qt::SkipEmptyParts)) {
        const qsizetype i = o.lastIndexOf(u'=');
        r.append({o.left(i), o.mid(i + 1)});
    }
    return r;
}

QWidget *controle(const CampoForm &c)
{
    switch (c.tipo) {
    case CampoForm::Texto:
        return CampoTexto(c.tamanho);
    case CampoForm::Data:
        return new TXDBDateEdit;
    case CampoForm::Memo: {
        auto *m = new QPlainTextEdit;
        m->setTabChangesFocus(true);
        m->setMaximumHeight(56);
        return m;
    }
    case CampoForm::Opcoes:
        return new TGrupoOpcoes(c.rotulo, escolhas(c.opcoes));
    case CampoForm::Marca:
        return new TCaixaSN(c.rotulo);
    case CampoForm::Mascara:
        return new TEditMascara(c.opcoes);
    case CampoForm::Decimal: {
        QLineEdit *e = CampoDecimal(c.tamanho, c.casas);
        e->setMaximumWidth(80);
        return e;
    }
    case CampoForm::Rotulo:
        break;
    }
    return nullptr;
}

// A text field as wide as what it holds: a short one (a phone number, a document's number) never
// narrower than its characters, a longer one than ten; a field of a few characters just that
// wide, the others growing with the row in proportion to their size. The stretch it takes.
int dimensionaTexto(QWidget *controle, int tamanho)
{
    if (tamanho <= 0)
        return 0;
    const QFontMetrics fm(controle->font());
    const int margens = 14;
    if (tamanho <= 4) {
        controle->setFixedWidth(fm.horizontalAdvance(QString(tamanho + 1, u'M')) + margens);
        return 0;
    }
    controle->setMinimumWidth(fm.horizontalAdvance(QString(tamanho <= 18 ? qMin(tamanho, 15) : 10, u'0')) + margens);
    controle->setSizePolicy(QSizePolicy::Expanding, controle->sizePolicy().verticalPolicy());
    return qMin(tamanho, 50);
}

} // namespace

void EsticaNaLinha(QWidget *fila, const QList<QPair<QWidget *, int>> &controles)
{
    auto *h = qobject_cast<QBoxLayout *>(fila->layout());
    if (!h || controles.isEmpty())
        return;
    for (const auto &[w, estica] : controles)
        h->setStretchFactor(w, estica);
    // the room left at the row's end goes to them
    for (int i = h->count() - 1; i >= 0; --i)
        if (h->itemAt(i)->spacerItem()) {
            h->setStretch(i, 0);
            break;
        }
}

QHash<QString, QWidget *> AdicionaCampos(TF_Cadastro *registro, QGroupBox *grupo, const QList<LinhaForm> &linhas)
{
    QHash<QString, QWidget *> controles;
    for (const LinhaForm &linha : linhas) {
        QList<QWidget *> widgets;
        QList<QPair<QString, QWidget *>> vinculos;
        QList<QPair<QWidget *, int>> esticam;
        for (const CampoForm &c : linha) {
            if (c.tipo == CampoForm::Rotulo) {
                auto *l = new QLabel(c.rotulo);
                QFont f = l->font();
                f.setBold(true);
                l->setFont(f);
                widgets << l;
                continue;
            }
            QWidget *w = controle(c);
            if (c.tipo == CampoForm::Texto)
                if (const int estica = dimensionaTexto(w, c.tamanho))
                    esticam.append({w, estica});
            // captions of their own: the option group's title, the check box's text
            if (c.tipo != CampoForm::Opcoes && c.tipo != CampoForm::Marca && !c.rotulo.isEmpty()) {
                auto *l = new QLabel(c.rotulo);
                l->setBuddy(w);
                widgets << l;
            }
            widgets << w;
            vinculos.append({c.coluna, w});
            controles.insert(c.coluna, w);
        }
        QWidget *fila = registro->adicionaLinha(QString(), widgets, grupo);
        EsticaNaLinha(fila, esticam);
        for (const auto &v : std::as_const(vinculos))
            registro->vinculaCampo(v.first, v.second);
        // the row's first control takes the focus that reaches the row
        if (!vinculos.isEmpty())
            fila->setFocusProxy(vinculos.first().second);
    }
    return controles;
}
