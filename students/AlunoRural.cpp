/*
 * Lets the user tick classes of a year and prints their students who live in the rural zone or
 * have diabetes or lactose intolerance. CarregaTurmas() fills the tick list for the year chosen.
 * On print, Relacao() calls MontaLista(), which runs one query per ticked class and gathers the
 * rows in the memory table TblAlunoRural, then lays out a report grouped by class from that table.
 * The table's order matters, because the grouping relies on rows of a class standing together.
 * Both steps read RadioTipo, which decides the filter as well as the title and the extra columns.
 */
#include "AlunoRural.h"

#include "Contexto.h"
#include "DadosListas.h"
#include "ListaImpressa.h"
#include "Mensagens.h"

#include <QButtonGroup>
#include <QLabel>
#include <QListWidget>
#include <QSet>
#include <QSpinBox>
#include <QVBoxLayout>

TF_AlunoRural::TF_AlunoRural(const QString &conexao, QWidget *pai)
    : TJanelaLista(QStringLiteral("F_AlunoRural"), QStringLiteral("Relação de alunos "), conexao, pai)
{
    EditAno = new QSpinBox(this);
    EditAno->setObjectName(QStringLiteral("EditAno"));
    EditAno->setRange(2000, 2100);
    // A working year outside the range is clamped, so 0 becomes 2000. The signal is connected
    // further down, after ListaTurmas exists; connected before this line, it would run
    // CarregaTurmas() on a null list.
    EditAno->setValue(qBound(2000, Contexto().AnoBase, 2100));
    linha(QStringLiteral("Ano Letivo"), {EditAno});
    auto *rotulo = new QLabel(QStringLiteral("Selecione turma(s) para a relação  (somente alunos matriculados)"), this);
    ListaTurmas = new QListWidget(this);
    ListaTurmas->setObjectName(QStringLiteral("ListaTurmas"));
    ListaTurmas->setMinimumHeight(200);
    rotulo->setBuddy(ListaTurmas);
    linha(rotulo);
    linha(ListaTurmas);
    RadioTipo = opcoes(QStringLiteral("Tipo"), QStringLiteral("RadioTipo"),
                       {QStringLiteral("Zona Rural"), QStringLiteral("Diabetes/Intolerância a lactose")});
    RadioOrdem = opcoes(QStringLiteral("Ordem"), QStringLiteral("RadioOrdem"), {QStringLiteral("Código"), QStringLiteral("Nome")});
    BtImprimir = botao(QStringLiteral("Imprimir"), QStringLiteral("BtImprimir"));
    BtFecha = botao(QStringLiteral("Fecha"), QStringLiteral("BtFecha"));
    connect(EditAno, &QSpinBox::valueChanged, this, &TF_AlunoRural::CarregaTurmas);
    connect(BtImprimir, &QPushButton::clicked, this, &TF_AlunoRural::BtImprimirClick);
    connect(BtFecha, &QPushButton::clicked, this, &QDialog::close);

    TblAlunoRural = new TabelaMemoria(this);
    TblAlunoRural->setObjectName(QStringLiteral("TblAlunoRural"));
    // These names must match the keys MontaLista() writes and the fields Relacao() prints. "Aluno"
    // holds the student's code and "Aluno1" the name; likewise "Turma" is the class code and
    // "Turma1" its description.
    for (const char *c : {"Aluno", "Aluno1", "Turma", "Turma1", "lactose", "diabetes"})
        TblAlunoRural->defineCampo(QLatin1String(c), QMetaType::fromType<QString>());
    // The initial year was set before the connection was made, so the first fill has to be asked
    // for here.
    CarregaTurmas();
}

void TF_AlunoRural::CarregaTurmas()
{
    // Changing the year rebuilds the list, and ticks made for the previous year are lost.
    ListaTurmas->clear();
    QVariantMap valores{{QStringLiteral("ano"), EditAno->value()}};
    QString sql = QStringLiteral("select tturma.Codigo, tturma.Descricao from tturma "
                                 "join tturmaano on tturmaano.turma = tturma.Codigo where tturmaano.ano = :ano");
    if (Contexto().ehProfessor()) {
        // the classes assigned to the teacher, in any year
        sql += QStringLiteral(" and tturma.Codigo in (select CodTurma from tprofessorturmas where CodProfessor = :prof)");
        // A teacher account without a linked teacher binds a typed NULL. In SQL "CodProfessor =
        // NULL" is never true, so the list stays empty instead of showing every class.
        valores.insert(QStringLiteral("prof"), Contexto().ProfessorVinculado.isEmpty()
                                                   ? QVariant(QMetaType::fromType<QString>())
                                                   : QVariant(Contexto().ProfessorVinculado));
    }
    // The sort clause is added last because the teacher's condition still belongs to the WHERE
    // part.
    auto q = DadosListas::consulta(conexao(), sql + QStringLiteral(" order by tturma.Descricao"), valores);
    for (q->First(); !q->Eof(); q->Next()) {
        auto *item = new QListWidgetItem(q->FieldByName(QStringLiteral("Descricao")).AsString(), ListaTurmas);
        // The code travels with the item out of sight. MontaLista() queries by it, while the
        // visible text serves as the class title in the report.
        item->setData(Qt::UserRole, q->FieldByName(QStringLiteral("Codigo")).AsString());
        item->setFlags(item->flags() | Qt::ItemIsUserCheckable);
        // Qt draws the box once the item has a check state, so the flag alone would leave nothing
        // to tick.
        item->setCheckState(Qt::Unchecked);
    }
}

bool TF_AlunoRural::MontaLista()
{
    QList<QListWidgetItem *> marcadas;
    for (int i = 0; i < ListaTurmas->count(); ++i)
        if (ListaTurmas->item(i)->checkState() == Qt::Checked)
            marcadas << ListaTurmas->item(i);
    if (marcadas.isEmpty()) {
        Mensagens::avisa(QStringLiteral("Selecione uma Turma"), this);
        return false;
    }
    // The table outlives each print, so rows of the previous run must go before new ones are
    // added.
    TblAlunoRural->Close();
    TblAlunoRural->EmptyTable();
    const bool rural = escolha(RadioTipo) == 0;
    // The statement covers a single class and is run once for each ticked one. The year stays the
    // same throughout, while :Tilsar changes inside the loop.
    QString sql = QStringLiteral("SELECT taluno.Codigo, taluno.Aluno, tmatricula1.Turma, taluno.doencadiabete, "
                                 "taluno.aldiabete, taluno.allactose FROM taluno, tmatricula1 "
                                 "WHERE  (tmatricula1.Ano=:Tils) AND (taluno.Codigo = tmatricula1.Aluno) "
                                 " and (tmatricula1.Turma=:Tilsar) ");
    QVariantMap valores{{QStringLiteral("Tils"), EditAno->value()}};
    if (rural) {
        sql += QStringLiteral(" and taluno.Localizacao = :local ");
        valores.insert(QStringLiteral("local"), QStringLiteral("R"));
    } else {
        // The outer brackets hold the three alternatives together. Without them the ORs would
        // escape the year, class and join conditions and bring in students of other classes.
        sql += QStringLiteral(" and ( (taluno.doencadiabete = :sim ) or ( taluno.aldiabete = :sim ) or "
                              "(taluno.allactose = :sim)   )");
        valores.insert(QStringLiteral("sim"), QStringLiteral("S"));
    }
    // The set lives outside the loop, so it covers all ticked classes. If student 15 is enrolled
    // in both 1A and 2B and both are ticked, the row made for 1A stays and the one from 2B is
    // skipped.
    QSet<QString> listados;
    for (QListWidgetItem *turma : std::as_const(marcadas)) {
        // insert() replaces the value left by the previous class, so the same map serves every
        // pass.
        valores.insert(QStringLiteral("Tilsar"), turma->data(Qt::UserRole));
        // A null query ends the whole run. Rows already gathered from earlier classes stay in the
        // table until the next call empties it.
        auto q = leLista(sql, valores, QString());
        if (!q)
            return false;
        for (q->First(); !q->Eof(); q->Next()) {
            const QString codigo = q->FieldByName(QStringLiteral("Codigo")).AsString();
            if (listados.contains(codigo))
                continue;
            listados.insert(codigo);
            // Just the exact text "S" counts as yes. Diabetes has two source columns and either is
            // enough: aldiabete empty with doencadiabete "S" gives "S". The flags are stored for
            // the rural list too, though that report does not print them.
            auto sim = [&q](const char *c) { return q->FieldByName(QLatin1String(c)).AsString() == QLatin1String("S"); };
            DadosListas::acrescenta(
                *TblAlunoRural,
                {{QStringLiteral("Aluno"), codigo},
                 {QStringLiteral("Aluno1"), q->FieldByName(QStringLiteral("Aluno")).AsString()},
                 {QStringLiteral("Turma"), turma->data(Qt::UserRole)},
                 {QStringLiteral("Turma1"), turma->text()},
                 {QStringLiteral("diabetes"), sim("aldiabete") || sim("doencadiabete") ? QStringLiteral("S") : QString()},
                 {QStringLiteral("lactose"), sim("allactose") ? QStringLiteral("S") : QString()}});
        }
    }
    if (listados.isEmpty()) {
        Mensagens::avisa(QStringLiteral("Turma(s) sem alunos da zona rural."), this);
        return false;
    }
    // The class comes first in the sort so that its students are adjacent, as the report's group
    // on "Turma" needs. Within a class, choice 0 sorts by "Aluno", which holds the code, and
    // choice 1 by "Aluno1", the name.
    DadosListas::reordena(*TblAlunoRural, {QStringLiteral("Turma1"), escolha(RadioOrdem) == 0 ? QStringLiteral("Aluno")
                                                                                                : QStringLiteral("Aluno1")});
    return true;
}

std::unique_ptr<Relatorio> TF_AlunoRural::Relacao()
{
    if (!MontaLista())
        return nullptr;
    const bool rural = escolha(RadioTipo) == 0;
    auto r = ListaImpressa::nova(rural ? QStringLiteral("RELAÇÃO DE ALUNOS DA ZONA RURAL")
                                       : QStringLiteral("RELAÇÃO DE ALUNOS DIABETES/INTOLERÂNCIA LACTOSE"),
                                 db());
    r->colunas().m_itens.clear();   // the column titles head each class
    auto &g = r->grupo(QStringLiteral("Turma"));
    // The class header carries the column titles at height 8. With 5 units of height they end at
    // 13, and the rule at 13.5 closes the header just beneath.
    auto &cab = g.cabecalho();
    cab.texto(QStringLiteral("lbTurma"), QStringLiteral("TURMA:"), {0, 2, 15, 5}).negrito();
    cab.campo(QStringLiteral("Turma1"), QStringLiteral("Turma1"), {15, 2, 120, 5}).negrito();
    cab.texto(QStringLiteral("cab_Aluno"), QStringLiteral("CÓDIGO"), {0, 8, 20, 5}).negrito();
    cab.texto(QStringLiteral("cab_Aluno1"), QStringLiteral("ALUNO"), {22, 8, 100, 5}).negrito();
    r->detalhe().campo(QStringLiteral("Aluno"), QStringLiteral("Aluno"), {0, 0, 20, 5});
    r->detalhe().campo(QStringLiteral("Aluno1"), QStringLiteral("Aluno1"), {22, 0, 110, 5});
    if (!rural) {
        cab.texto(QStringLiteral("cab_lactose"), QStringLiteral("INT LACTOSE"), {135, 8, 25, 5}).negrito().alinha(Qt::AlignCenter);
        cab.texto(QStringLiteral("cab_diabetes"), QStringLiteral("DIABETES"), {162, 8, 25, 5}).negrito().alinha(Qt::AlignCenter);
        // Each mark column repeats the x position and width of its title above, so a change to one
        // must be made to both. The lambda copies c because it is called when the report is drawn,
        // after this loop's variable is gone.
        for (const auto &[campo, x] : {std::pair{"lactose", 135.0}, std::pair{"diabetes", 162.0}}) {
            const QString c = QLatin1String(campo);
            r->detalhe()
                .calculo(c, [c](const Relatorio::Ambiente &a) -> QString { return a.texto(c) == QLatin1String("S") ? QStringLiteral("X") : QString(); },
                         {x, 0, 25, 5})
                .alinha(Qt::AlignCenter);
        }
    }
    cab.linha(QStringLiteral("lnTurma"), {0, 13.5, r->larguraUtil(), 0});
    // The rows come from the memory table and not from a query, since they were merged from
    // several queries, freed of repeats and sorted there.
    r->dados(DadosListas::linhas(*TblAlunoRural));
    return r;
}

// Relacao() gives null when nothing was ticked or found, and that null goes straight to
// mostraPrevia().
void TF_AlunoRural::BtImprimirClick() { mostraPrevia(Relacao()); }
