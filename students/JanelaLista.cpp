/*
 * Gives list windows a common frame and a common way to read their data. The frame is a form above
 * a bar of buttons, filled in the order in which linha, opcoes and botao are called. For the data,
 * leMatriculadosDoAno composes a query on the year's enrolments and leLista runs it; the window
 * gets back either an open query or null, and in the null case the user has already seen a
 * message.
 */
#include "JanelaLista.h"

#include "Contexto.h"
#include "DadosListas.h"
#include "Mensagens.h"
#include "Relatorio.h"
#include "RestricaoProfessor.h"
#include "TextosListas.h"

#include <QButtonGroup>
#include <QFormLayout>
#include <QGroupBox>
#include <QHBoxLayout>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QRadioButton>
#include <QVBoxLayout>

// ---- list window ------------------------------------------------------------------------------

TJanelaLista::TJanelaLista(const QString &nome, const QString &titulo, const QString &conexao, QWidget *pai)
    : TJanela(pai, conexao)
{
    setObjectName(nome);
    setWindowTitle(titulo);
    m_layout = new QVBoxLayout(this);
    m_form = new QFormLayout;
    m_layout->addLayout(m_form);
    m_barra = new QHBoxLayout;
    // Added before any button, this stretch pushes the buttons to the right end of the bar.
    m_barra->addStretch(1);
    m_layout->addStretch(1);
    m_layout->addLayout(m_barra);
}

void TJanelaLista::linha(const QString &rotulo, std::initializer_list<QWidget *> controles)
{
    auto *l = new QHBoxLayout;
    for (QWidget *c : controles)
        l->addWidget(c);
    // Several controls are packed to the left, while a single one may fill the row.
    if (controles.size() > 1)
        l->addStretch(1);
    auto *r = new QLabel(rotulo, this);
    // The first control becomes the label's buddy, so a shortcut marked with & in the caption
    // moves the focus to it. An empty list of controls is allowed.
    if (controles.size() > 0)
        r->setBuddy(*controles.begin());
    m_form->addRow(r, l);
}

void TJanelaLista::linha(QWidget *controle) { m_form->addRow(controle); }

QButtonGroup *TJanelaLista::opcoes(const QString &titulo, const QString &nome, const QStringList &textos, int padrao,
                                   bool vertical)
{
    auto *g = new QGroupBox(titulo, this);
    g->setObjectName(nome);
    // The cast gives both branches one type, since the two layout pointers do not convert to each
    // other.
    QBoxLayout *l = vertical ? static_cast<QBoxLayout *>(new QVBoxLayout(g)) : new QHBoxLayout(g);
    auto *grupo = new QButtonGroup(g);
    for (int i = 0; i < textos.size(); ++i) {
        auto *r = new QRadioButton(textos[i], g);
        r->setObjectName(nome + QString::number(i));
        // The position in textos becomes the button's id, which is the number escolha returns.
        grupo->addButton(r, i);
        l->addWidget(r);
    }
    if (!vertical)
        l->addStretch(1);
    // A padrao outside the list, such as -1, finds no button and leaves every option unchecked.
    if (QAbstractButton *b = grupo->button(padrao))
        b->setChecked(true);
    m_form->addRow(g);
    return grupo;
}

// checkedId is -1 when nothing is checked, so that case reads as 0, the first option.
int TJanelaLista::escolha(const QButtonGroup *grupo) { return qMax(0, grupo->checkedId()); }

QPushButton *TJanelaLista::botao(const QString &texto, const QString &nome, const QString &dica)
{
    auto *b = new QPushButton(texto, this);
    b->setObjectName(nome);
    // Push buttons in a QDialog are auto-default, so without this Enter in a field could press one
    // of them.
    b->setAutoDefault(false);
    if (!dica.isEmpty())
        b->setToolTip(dica);
    m_barra->addWidget(b);
    return b;
}

bool TJanelaLista::periodoValido(const QDate &inicio, const QDate &fim)
{
    if (!inicio.isValid() || !fim.isValid()) {
        Mensagens::avisa(QStringLiteral("Informe as duas datas do período."), this);
        return false;
    }
    // Equal dates pass, so a period may be a single day.
    if (fim < inicio) {
        Mensagens::avisa(QStringLiteral("A data final do período não pode ser anterior à data inicial."), this);
        return false;
    }
    return true;
}

std::unique_ptr<ConsultaSql> TJanelaLista::leLista(const QString &sql, const QVariantMap &valores, const QString &vazia,
                                                   const std::function<void(ConsultaSql &)> &antes)
{
    auto q = DadosListas::consulta(conexao(), sql, valores, antes);
    // An inactive query is dealt with first, so IsEmpty is asked only of an open one. With an
    // empty vazia the second test is skipped, and the caller may get a query without rows.
    if (!q->Active()) {
        Mensagens::erro(q->UltimoErro(), this);
        return nullptr;
    }
    if (!vazia.isEmpty() && q->IsEmpty()) {
        Mensagens::avisa(vazia, this);
        return nullptr;
    }
    return q;
}

std::unique_ptr<ConsultaSql> TJanelaLista::leMatriculadosDoAno(const QString &colunas, const TCampoBusca *turma,
                                                               const std::function<void(ConsultaSql &)> &antes)
{
    const int ano = Contexto().AnoBase;
    const CondicaoSql restricao = RestricaoProfessor::doUsuario(ano).turma(QStringLiteral("tmatricula1.Turma"));
    // The restriction comes in two parts, its values here and its text added to the statement at
    // the end; one without the other would leave the parameters and the SQL out of step.
    QVariantMap valores = DadosListas::valores(restricao);
    valores.insert(QStringLiteral("Anos"), ano);
    // The left join keeps an enrolment in the list even when its student has no row in taluno; the
    // student's columns are then null.
    QString sql = QStringLiteral("Select ") + colunas +
                  QStringLiteral(" From tmatricula1 left join taluno on taluno.Codigo = tmatricula1.Aluno "
                                 "Where tmatricula1.Ano =:Anos ");
    // The pointer must not be null. An empty field means all classes, and it also decides which
    // message an empty result shows.
    if (!turma->vazio()) {
        sql += QStringLiteral("And tmatricula1.Turma =:Tilsar ");
        valores.insert(QStringLiteral("Tilsar"), turma->codigo());
    }
    return leLista(sql + restricao.sql, valores, turma->vazio() ? Relatorio::mensagemVazia() : TextosListas::semAlunosNaTurma(),
                   antes);
}
