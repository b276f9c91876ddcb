/*
 * Lists students who are old for their grade, judged by a reference birth year for each of the 6th
 * to 9th years. On "Imprimir" the window reads the four years, Defasagem::matriculas fetches the
 * enrolments of the working year, monta keeps and sorts the late students, and lista lays them out
 * for the preview. The grade is not a column of its own but comes from the first character of the
 * class name. Labels, edits and reference years share one index, where 0 stands for the 6th year.
 */
#include "Defasagem.h"

#include "Comando.h"
#include "Consulta.h"
#include "Contexto.h"
#include "Escolhas.h"
#include "ListaImpressa.h"
#include "Mensagens.h"
#include "OrdemNomes.h"
#include "Relatorio.h"

#include <QCheckBox>
#include <QFormLayout>
#include <QGuiApplication>
#include <QHBoxLayout>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QToolButton>
#include <QVBoxLayout>
#include <algorithm>

namespace Defasagem {

namespace {
const char *const RotulosSerie[4] = {"6º ano", "7º ano", "8º ano", "9º ano"};
}

std::optional<int> serie(const QString &nomeTurma)
{
    // "6º ANO A" gives 6. A name that starts with anything but 6 to 9 has no grade here, and monta
    // leaves its students out.
    if (nomeTurma.isEmpty())
        return std::nullopt;
    const QChar c = nomeTurma.at(0);
    if (c < u'6' || c > u'9')
        return std::nullopt;
    return c.digitValue();
}

std::optional<int> atraso(const QDate &nascimento, int referencia)
{
    if (!nascimento.isValid())
        return std::nullopt;
    // With reference 2009, a birth in November 2007 gives 2 and one in March 2009 gives 0, which
    // is still listed; April 2009 or later gives nothing. The optional keeps that 0 apart from
    // "not late".
    const int ano = nascimento.year();
    if (ano < referencia || (ano == referencia && nascimento.month() <= 3))
        return referencia - ano;
    return std::nullopt;
}

QList<QVariantMap> monta(const QList<QVariantMap> &matriculas, const std::array<int, 4> &referencias)
{
    QList<QVariantMap> r;
    for (const QVariantMap &m : matriculas) {
        const QString turma = m.value(QStringLiteral("descricao")).toString();
        const std::optional<int> s = serie(turma);
        if (!s)
            continue;
        const QDate nascimento = m.value(QStringLiteral("datanasc")).toDate();
        // serie() answers only 6 to 9, so the index stays within 0 to 3.
        const std::optional<int> defasa = atraso(nascimento, referencias[size_t(*s - 6)]);
        if (!defasa)
            continue;
        // The keys are those the columns of lista() ask for. "Aluno" holds the code and "Aluno1"
        // the name, and a student enrolled in two classes gets two rows.
        r.append({{QStringLiteral("Aluno"), m.value(QStringLiteral("codigo")).toString()},
                  {QStringLiteral("Aluno1"), m.value(QStringLiteral("aluno")).toString()},
                  {QStringLiteral("dtnasc"), nascimento.toString(QStringLiteral("dd/MM/yyyy"))},
                  {QStringLiteral("serie"), turma},
                  {QStringLiteral("defasa"), *defasa}});
    }
    // by name whatever the order read; one name twice by its classes
    std::stable_sort(r.begin(), r.end(), [](const QVariantMap &a, const QVariantMap &b) {
        // Name first, then class, then code compared as text. The final false for full equality is
        // required by the sort, which needs a strict order.
        for (const QString &c : {QStringLiteral("Aluno1"), QStringLiteral("serie"), QStringLiteral("Aluno")}) {
            const int d = OrdemNomes::compara(a.value(c).toString(), b.value(c).toString());
            if (d != 0)
                return d < 0;
        }
        return false;
    });
    return r;
}

QList<QVariantMap> matriculas(const QSqlDatabase &db, int ano, const QString &turma, QString *erro)
{
    // monta looks the values up by these column names. The last condition, added below, keeps only
    // classes listed for the same year in tturmaano, and one bound value serves both uses of
    // :anobase.
    QString sql = QStringLiteral(
        "select taluno.codigo,taluno.aluno,taluno.datanasc,tturma.descricao from taluno,tmatricula1,tturma "
        "where taluno.codigo=tmatricula1.aluno and tmatricula1.ano = :anobase and tmatricula1.turma=tturma.codigo ");
    Valores valores{{QStringLiteral("anobase"), ano}};
    // An empty code means no filter, so the enrolments of all classes come back.
    if (!turma.isEmpty()) {
        sql += QStringLiteral(" and tturma.codigo = :turma ");
        valores.insert(QStringLiteral("turma"), turma);
    }
    sql += QStringLiteral(" and tturma.codigo in (select turma from tturmaano where ano = :anobase) ");
    return linhas(db, sql, valores, erro);
}

std::unique_ptr<Relatorio> lista(const QSqlDatabase &db, const QList<QVariantMap> &linhas, const QString &legenda)
{
    auto r = ListaImpressa::nova(QStringLiteral("ALUNOS COM IDADE DEFASADA EM RELAÇÃO A SÉRIE"), db);
    // the page number out of the page count
    for (Relatorio::Item &it : r->cabecalhoPagina().m_itens)
        if (it.m_id == QLatin1String("lbNumPagina"))
            it.m_texto = [](const Relatorio::Ambiente &a) {
                return QStringLiteral("%1 de %2").arg(a.pagina).arg(a.totalPaginas);
            };
    auto &cab = r->cabecalhoPagina();
    const double w = r->larguraUtil();
    cab.linha(QStringLiteral("lnTurma"), {0, 14, w, 0});
    cab.texto(QStringLiteral("ppLabel7"), legenda, {0, 15, w, 5}).fonte(10, true);
    // The second name in each entry must match a key written by monta. The widths add up to 189.
    ListaImpressa::colunas(*r, {{"MATRÍCULA", "Aluno", 22},
                                {"ALUNO", "Aluno1", 80},
                                {"DT NASC", "dtnasc", 22},
                                {"SÉRIE", "serie", 50},
                                {"DEFAS", "defasa", 15, Qt::AlignRight}});
    r->detalhe().linha(QStringLiteral("lnAluno"), {0, 5.5, w, 0});
    r->dados(linhas);
    return r;
}

} // namespace Defasagem

TF_Defasagem::TF_Defasagem(QWidget *pai, const QString &conexao) : TJanela(pai, conexao)
{
    setObjectName(QStringLiteral("F_Defasagem"));
    setWindowTitle(QStringLiteral("Relação de alunos defasados em relação a série"));

    auto *layout = new QVBoxLayout(this);
    auto *cabecalho = new QLabel(QStringLiteral("Informe o ano para a defasagem por série"), this);
    cabecalho->setObjectName(QStringLiteral("Label1"));
    layout->addWidget(cabecalho);
    auto *form = new QFormLayout;
    // Addresses of the members, so the loop can create each edit and store it in its own field.
    QLineEdit **edits[4] = {&Edit1, &Edit2, &Edit3, &Edit4};
    for (int i = 0; i < 4; ++i) {
        auto *e = new QLineEdit(this);
        e->setObjectName(QStringLiteral("Edit%1").arg(i + 1));
        e->setMaxLength(4);
        e->setMaximumWidth(80);
        auto *rotulo = new QLabel(QString::fromUtf8(Defasagem::RotulosSerie[i])
                                      + QStringLiteral(" ..................................."),
                                  this);
        rotulo->setBuddy(e);
        e->setAccessibleName(QString::fromUtf8(Defasagem::RotulosSerie[i]));
        form->addRow(rotulo, e);
        *edits[i] = e;
    }
    layout->addLayout(form);

    CheckBox1 = new QCheckBox(QStringLiteral("Todas as turmas"), this);
    CheckBox1->setObjectName(QStringLiteral("CheckBox1"));
    CheckBox1->setChecked(true);
    layout->addWidget(CheckBox1);

    Label6 = new QLabel(QStringLiteral("Selecione a Turma"), this);
    Label6->setObjectName(QStringLiteral("Label6"));
    // a picker closed without a choice keeps the class shown and its code together
    Turma = CampoTurma(
        conexao, [] { return Contexto().AnoBase; }, this, false);
    Edit5 = Turma->Edit;
    Edit5->setObjectName(QStringLiteral("Edit5"));
    SpeedButton2 = Turma->BtBusca;
    SpeedButton2->setObjectName(QStringLiteral("SpeedButton2"));
    Label6->setBuddy(Edit5);
    layout->addWidget(Label6);
    layout->addWidget(Turma);
    layout->addStretch();

    auto *barra = new QHBoxLayout;
    barra->addStretch();
    BitBtn2 = new QPushButton(QStringLiteral("Imprimir"), this);
    BitBtn2->setObjectName(QStringLiteral("BitBtn2"));
    BitBtn3 = new QPushButton(QStringLiteral("Fechar"), this);
    BitBtn3->setObjectName(QStringLiteral("BitBtn3"));
    for (QPushButton *b : {BitBtn2, BitBtn3}) {
        // In a dialog an auto-default button answers Enter; switched off, Enter in a year edit
        // neither prints nor closes.
        b->setAutoDefault(false);
        barra->addWidget(b);
    }
    layout->addLayout(barra);
    resize(420, 320);

    connect(CheckBox1, &QCheckBox::toggled, this, &TF_Defasagem::CheckBox1Click);
    connect(BitBtn2, &QPushButton::clicked, this, &TF_Defasagem::BitBtn2Click);
    connect(BitBtn3, &QPushButton::clicked, this, &QDialog::close);
    // The box was checked before its signal was connected, so the class field is hidden by this
    // direct call.
    CheckBox1Click();
}

void TF_Defasagem::aoMostrar()
{
    // For 2022 the edits get 2009, 2008, 2007 and 2006, the years in which pupils turn 13 to 16.
    // Years typed before are overwritten.
    const int ano = Contexto().AnoBase;
    QLineEdit *edits[4] = {Edit1, Edit2, Edit3, Edit4};
    for (int i = 0; i < 4; ++i)
        edits[i]->setText(QString::number(ano - 13 - i));
    Edit1->setFocus();
}

void TF_Defasagem::CheckBox1Click()
{
    // Hiding does not clear the class, so it is there again when the box is unticked.
    const bool umaTurma = !CheckBox1->isChecked();
    Label6->setVisible(umaTurma);
    Turma->setVisible(umaTurma);
}

QString TF_Defasagem::codigoTurma() const { return Turma->codigo(); }

std::optional<std::array<int, 4>> TF_Defasagem::referencias()
{
    // Stops at the first edit that is not an integer, names its grade and moves the focus there.
    // An empty edit fails too, so a result always has four years.
    std::array<int, 4> r{};
    QLineEdit *edits[4] = {Edit1, Edit2, Edit3, Edit4};
    for (int i = 0; i < 4; ++i) {
        bool ok = false;
        r[size_t(i)] = edits[i]->text().trimmed().toInt(&ok);
        if (!ok) {
            Mensagens::avisa(QStringLiteral("Informe o ano de referência do ")
                                 + QString::fromUtf8(Defasagem::RotulosSerie[i]),
                             this);
            edits[i]->setFocus();
            return std::nullopt;
        }
    }
    return r;
}

void TF_Defasagem::BitBtn2Click()
{
    const bool todas = CheckBox1->isChecked();
    // Needed because an empty code passed to matriculas would list all classes instead of one.
    if (!todas && Edit5->text().isEmpty())
        return;
    const std::optional<std::array<int, 4>> refs = referencias();
    if (!refs)
        return;
    QString erro;
    QList<QVariantMap> linhas;
    {
        QGuiApplication::setOverrideCursor(Qt::WaitCursor);
        // With the box ticked an empty code is sent, whatever class the hidden field still holds.
        const QList<QVariantMap> m =
            Defasagem::matriculas(db(), Contexto().AnoBase, todas ? QString() : Turma->codigo(), &erro);
        linhas = Defasagem::monta(m, *refs);
        // The cursor is restored before the error is looked at, so the message box does not appear
        // under a wait cursor.
        QGuiApplication::restoreOverrideCursor();
    }
    if (!erro.isEmpty()) {
        Mensagens::erro(erro, this);
        return;
    }
    // No late students is not treated as an error: the report is still shown, with no rows.
    const QString legenda = todas ? QStringLiteral("Turma: Todas as turmas") : Edit5->text();
    mostraPrevia(Relatorio::previa(Defasagem::lista(db(), linhas, legenda), this));
}
