/*
 * Builds and previews blank study sheets for the classes ticked in a list. The namespace functions
 * read the classes, subjects and students and lay out the sheet, while the window drives them in
 * two phases. First every ticked class is queried and its sheet built under the wait window; only
 * when all are ready are the previews shown one by one. An error or interruption in the first
 * phase therefore shows no sheet at all, whereas leaving the previews in the second only skips the
 * classes still to come.
 */
#include "EstudoDirigido.h"

#include "Comando.h"
#include "Contexto.h"
#include "ExecucaoLonga.h"
#include "Mensagens.h"
#include "Relatorio.h"
#include "RestricaoProfessor.h"
#include "TextosDocumentos.h"

#include <QHBoxLayout>
#include <QLabel>
#include <QListWidget>
#include <QPrintPreviewDialog>
#include <QPushButton>
#include <QVBoxLayout>
#include <algorithm>

namespace EstudoDirigido {

namespace {
// Ten columns of 12.7 take 127 of the usable width, and the name column gets what the code column
// leaves of the rest. Raising either value narrows the names.
constexpr int PorBanda = 10;
constexpr double LarguraDisciplina = 12.7;
constexpr double LarguraCodigo = 18;
constexpr double AlturaLinha = 5.5;
} // namespace

QList<QVariantMap> turmas(const QSqlDatabase &db, int ano, QString *erro)
{
    // The restriction comes as SQL text plus its own bound values; both must be added, the text
    // before the order by, or the statement and its parameters no longer match.
    const CondicaoSql c = RestricaoProfessor::doUsuario(ano).turma(QStringLiteral("tturma.codigo"));
    Valores v{{QStringLiteral("ano"), ano}};
    v.insert(c.valores);
    return linhas(db,
                  QStringLiteral("select tturma.codigo,tturma.descricao from tturma,tturmaano "
                                 "where tturma.codigo=tturmaano.turma and tturmaano.ano = :ano")
                      + c.sql + QStringLiteral(" order by tturma.descricao, tturma.codigo"),
                  v, erro);
}

QStringList abreviaturas(const QSqlDatabase &db, const QString &turma, QString *erro)
{
    QStringList r;
    // The curriculum is looked up by class alone, not by year. Because the subjects are filtered
    // with "in", one listed twice in titemturma still gives a single column.
    const QList<QVariantMap> l =
        linhas(db,
               QStringLiteral("select codigo, abreviatura from tdisciplina where codigo in "
                              "(select disciplina from titemturma where turma = :turma) order by sequencia, codigo"),
               {{QStringLiteral("turma"), turma}}, erro);
    // A subject with a null abbreviation adds an empty text, so it keeps its column and the list
    // is empty only when no subject was found.
    for (const QVariantMap &d : l)
        r << d.value(QStringLiteral("abreviatura")).toString();
    return r;
}

QList<QVariantMap> alunos(const QSqlDatabase &db, const QString &turma, int ano, QString *erro)
{
    // The join goes through tmatricula1 for this class and year, so a student without enrolment
    // there is left out. The aliases Codigo and Aluno are the names the detail fields of folha
    // read.
    return linhas(db,
                  QStringLiteral("select taluno.Codigo, taluno.Aluno from taluno, tmatricula1 "
                                 "where taluno.codigo = tmatricula1.aluno and tmatricula1.Turma = :turma "
                                 "and tmatricula1.Ano = :ano order by Aluno"),
                  {{QStringLiteral("turma"), turma}, {QStringLiteral("ano"), ano}}, erro);
}

std::unique_ptr<LoteRelatorios> folha(const QString &nomeTurma, int ano, const QStringList &abreviaturas,
                                      const QList<QVariantMap> &alunos)
{
    auto lote = std::make_unique<LoteRelatorios>(QStringLiteral("Estudo Dirigido - ") + nomeTurma);
    // Rounds up: 10 subjects give (10+9)/10 = 1 band, 11 give 20/10 = 2. The minimum of 1 still
    // yields a document when the list is empty.
    const int bandas = std::max<int>(1, int((abreviaturas.size() + PorBanda - 1) / PorBanda));
    for (int banda = 0; banda < bandas; ++banda) {
        auto r = std::make_unique<Relatorio>(QStringLiteral("Estudo Dirigido - ") + nomeTurma);
        r->paisagem().margens(6.35, 6.35, 6.35, 6.35);
        const double w = r->larguraUtil();
        auto &cab = r->cabecalhoPagina();
        cab.texto(QStringLiteral("lbTitulo"), QStringLiteral("ESTUDO DIRIGIDO - CADERNO"), {40, 0, w - 80, 7})
            .fonte(12, true)
            .alinha(Qt::AlignCenter);
        cab.texto(QStringLiteral("ppLabel3"), QString::number(ano), {40, 7, w - 80, 6})
            .fonte(11, true)
            .alinha(Qt::AlignCenter);
        cab.pagina(QStringLiteral("lbPagina"), {w - 45, 0, 45, 5}).alinha(Qt::AlignRight);
        cab.texto(QStringLiteral("lbTurma"), QStringLiteral("SÉRIE/TURMA:"), {0, 15, 28, 6}).fonte(10, true);
        cab.texto(QStringLiteral("ppLabel38"), nomeTurma, {28, 15, 150, 6}).fonte(10, true);
        const double y = 23;
        // The subject columns are anchored to the right margin: with a usable width of 280 they
        // start at 280 - 127 = 153, leaving 153 - 18 = 135 for the name.
        const double xDisciplinas = w - PorBanda * LarguraDisciplina;
        cab.texto(QStringLiteral("cab_Codigo"), QStringLiteral("CÓDIGO"), {0, y, LarguraCodigo, AlturaLinha})
            .negrito()
            .borda();
        cab.texto(QStringLiteral("cab_Aluno"), QStringLiteral("ALUNO"),
                  {LarguraCodigo, y, xDisciplinas - LarguraCodigo, AlturaLinha})
            .negrito()
            .borda();
        auto &det = r->detalhe();
        det.campo(QStringLiteral("Codigo"), QStringLiteral("Codigo"), {0, 0, LarguraCodigo, AlturaLinha})
            .fonte(9)
            .borda();
        det.campo(QStringLiteral("Aluno"), QStringLiteral("Aluno"),
                  {LarguraCodigo, 0, xDisciplinas - LarguraCodigo, AlturaLinha})
            .fonte(9)
            .borda();
        for (int c = 0; c < PorBanda; ++c) {
            // Index into the whole subject list: column c = 2 of band 1 is subject 12. Past the
            // end, value() returns an empty text, so with 13 subjects the second band still draws
            // ten columns, seven without a caption. Header and cell share x and width so that they
            // line up.
            const int k = banda * PorBanda + c;
            const double x = xDisciplinas + c * LarguraDisciplina;
            cab.texto(QStringLiteral("d%1").arg(c + 1), abreviaturas.value(k), {x, y, LarguraDisciplina, AlturaLinha})
                .fonte(7)
                .alinha(Qt::AlignCenter)
                .borda();
            det.caixa(QStringLiteral("c%1").arg(c + 1), {x, 0, LarguraDisciplina, AlturaLinha});
        }
        // The page header ends exactly at the bottom of the caption row (23 + 5.5 = 28.5), so the
        // first student row joins it without a gap.
        cab.altura(y + AlturaLinha);
        det.altura(AlturaLinha);
        // Every band receives the same student list in the same order, so the rows of the further
        // bands match those of the first.
        r->dados(alunos).semRegistrosImprime();
        lote->adiciona(std::move(r));
    }
    return lote;
}

} // namespace EstudoDirigido

TF_EstudoDirigido::TF_EstudoDirigido(QWidget *pai, const QString &conexao) : TJanela(pai, conexao)
{
    setObjectName(QStringLiteral("F_EstudoDirigido"));
    setWindowTitle(QStringLiteral("Estudo Dirigido"));
    auto *v = new QVBoxLayout(this);
    auto *rotulo = new QLabel(QStringLiteral("Selecione a(s) Turma(s)  (somente alunos matriculados)"), this);
    CheckListBox1 = new QListWidget(this);
    CheckListBox1->setObjectName(QStringLiteral("CheckListBox1"));
    rotulo->setBuddy(CheckListBox1);
    v->addWidget(rotulo);
    v->addWidget(CheckListBox1, 1);
    Label1 = new QLabel(QStringLiteral("Digite <ESC> Para interromper a impressão"), this);
    Label1->setObjectName(QStringLiteral("Label1"));
    v->addWidget(Label1);
    auto *h = new QHBoxLayout;
    h->addStretch();
    Button1 = new QPushButton(QStringLiteral("Imprimir"), this);
    Button1->setObjectName(QStringLiteral("Button1"));
    Button2 = new QPushButton(QStringLiteral("Fecha"), this);
    Button2->setObjectName(QStringLiteral("Button2"));
    for (QPushButton *b : {Button1, Button2}) {
        // Buttons in a QDialog are auto-default, so Enter pressed in the list would otherwise
        // start the printing.
        b->setAutoDefault(false);
        h->addWidget(b);
    }
    v->addLayout(h);
    connect(Button1, &QPushButton::clicked, this, &TF_EstudoDirigido::Button1Click);
    connect(Button2, &QPushButton::clicked, this, &QDialog::close);
    resize(480, 420);
}

void TF_EstudoDirigido::aoMostrar()
{
    // The list is rebuilt on showing, with every class unticked, so earlier ticks do not survive.
    MontaListaTurmas();
    CheckListBox1->setFocus();
}

void TF_EstudoDirigido::MontaListaTurmas()
{
    CheckListBox1->clear();
    QString erro;
    for (const QVariantMap &t : EstudoDirigido::turmas(db(), Contexto().AnoBase, &erro)) {
        auto *item = new QListWidgetItem(t.value(QStringLiteral("descricao")).toString(), CheckListBox1);
        // The code is kept apart from the caption because the queries and marcaTurma go by code,
        // while the sheet's title uses the visible text.
        item->setData(Qt::UserRole, t.value(QStringLiteral("codigo")).toString());
        item->setFlags(item->flags() | Qt::ItemIsUserCheckable);
        item->setCheckState(Qt::Unchecked);
    }
    if (!erro.isEmpty())
        Mensagens::erro(erro, this);
    if (CheckListBox1->count() > 0)
        CheckListBox1->setCurrentRow(0);
}

void TF_EstudoDirigido::marcaTurma(const QString &codigo, bool marcada)
{
    // A code that is not in the list changes nothing.
    for (int i = 0; i < CheckListBox1->count(); ++i)
        if (CheckListBox1->item(i)->data(Qt::UserRole).toString() == codigo)
            CheckListBox1->item(i)->setCheckState(marcada ? Qt::Checked : Qt::Unchecked);
}

void TF_EstudoDirigido::Button1Click()
{
    QList<QListWidgetItem *> marcadas;
    for (int i = 0; i < CheckListBox1->count(); ++i)
        if (CheckListBox1->item(i)->checkState() == Qt::Checked)
            marcadas << CheckListBox1->item(i);
    if (marcadas.isEmpty()) {
        Mensagens::avisa(TextosDocumentos::SelecioneTurma, this);
        return;
    }
    const int ano = Contexto().AnoBase;
    // the sheets are made first, under the wait window; then shown one after the other
    std::vector<std::unique_ptr<LoteRelatorios>> folhas;
    // Runs parallel to folhas: each class processed adds one entry to both, either a sheet with an
    // empty text or a null sheet with its message. Adding to only one would shift the messages of
    // the classes after it.
    QStringList semGrade; // the message of a class without curriculum, at its turn
    bool interrompida = false;
    {
        // The enclosing block ends this object before any preview opens. Both buttons are handed
        // to it for the duration of the work.
        ExecucaoLonga execucao(QStringLiteral("TF_EstudoDirigido"), this, {Button1, Button2},
                               QStringLiteral("Aguarde, montando as planilhas..."));
        if (!execucao.iniciada())
            return;
        execucao.permiteInterromper();
        const Progresso progresso = execucao.progresso();
        for (int i = 0; i < marcadas.size(); ++i) {
            const QString codigo = marcadas[i]->data(Qt::UserRole).toString();
            const QString nome = marcadas[i]->text();
            informa(progresso, nome, i, int(marcadas.size()));
            // Tested once per class, before its queries, so a class already started is finished
            // first.
            if ((interrompida = execucao.interrompida()))
                break;
            QString erro;
            const QStringList abreviaturas = EstudoDirigido::abreviaturas(db(), codigo, &erro);
            QList<QVariantMap> alunos;
            // Students are read only when the curriculum was read and is not empty; a failure of
            // either query ends up in the same erro and drops the sheets built so far.
            if (erro.isEmpty() && !abreviaturas.isEmpty())
                alunos = EstudoDirigido::alunos(db(), codigo, ano, &erro);
            if (!erro.isEmpty()) {
                Mensagens::erro(erro, this);
                return;
            }
            if (abreviaturas.isEmpty()) {
                folhas.push_back(nullptr);
                semGrade << QStringLiteral("Grade curricular da turma ") + nome + QStringLiteral(" não foi montada!");
                continue;
            }
            folhas.push_back(EstudoDirigido::folha(nome, ano, abreviaturas, alunos));
            semGrade << QString();
        }
    }
    if (interrompida) {
        Mensagens::avisa(QStringLiteral("Impressão interrompida! Nenhuma planilha foi visualizada."), this);
        return;
    }
    for (size_t i = 0; i < folhas.size(); ++i) {
        if (!folhas[i]) {
            Mensagens::avisa(semGrade[int(i)], this);
            continue;
        }
        bool comEsc = false;
        // Ownership of the sheet passes to the preview and the slot becomes null, which is
        // harmless because each index is visited once.
        Relatorio::visualiza(LoteRelatorios::previa(std::move(folhas[i]), this), &comEsc);
        // Counts the classes after this one, those without curriculum included: Esc on the second
        // of five gives 5 - 1 - 1 = 3. On the last class it is 0, so Esc there brings no message.
        const int faltam = int(folhas.size() - i - 1);
        if (comEsc && faltam > 0) {
            Mensagens::avisa(QStringLiteral("Impressão interrompida! %1 turma(s) não foram visualizadas.").arg(faltam),
                             this);
            return;
        }
    }
}
