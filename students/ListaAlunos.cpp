/*
 * Reads the students of one class in the working year and turns them into a printed list or a
 * spreadsheet. Both outputs start from the same query, built by Alunos(), which also checks that a
 * class was given and shows its own messages; a null result therefore just ends the caller
 * quietly. The status choice travels through the shared Contexto().MostraSituacao, which Alunos()
 * writes and its callers read afterwards, so that order must be kept. The layouts at the end
 * receive the rows and the choices as arguments and know nothing of the window.
 */
#include "ListaAlunos.h"

#include "Comando.h"
#include "Contexto.h"
#include "DadosListas.h"
#include "ListaImpressa.h"
#include "Mensagens.h"
#include "PastaDocumentos.h"
#include "Planilha.h"
#include "TextosListas.h"

#include <QButtonGroup>
#include <QCheckBox>
#include <QDir>
#include <QFileDialog>
#include <QStandardPaths>
#include <QVBoxLayout>

namespace {

// The signature picture under the count, when there is one.
void assina(Relatorio &r, const QByteArray &assinatura, double y)
{
    // An empty array covers both the unticked box and a school with no picture stored; in either
    // case no item is added.
    if (!assinatura.isEmpty())
        r.sumario().imagem(QStringLiteral("Assinatura"), assinatura, {0, y, 70, 25}).alinha(Qt::AlignLeft | Qt::AlignTop);
}

} // namespace

TF_Listalunos::TF_Listalunos(const QString &conexao, QWidget *pai)
    : TJanelaLista(QStringLiteral("F_Listalunos"), QStringLiteral("Listagem de Alunos"), conexao, pai)
{
    // The year is given as a function, so it is read from the context when the field calls it, not
    // fixed when the window is built.
    EditTurma = CampoTurma(conexao, [] { return Contexto().AnoBase; }, this);
    linha(QStringLiteral("Selecione a Turma"), {EditTurma});
    // Alunos() reads the position: 0 sorts by name, 1 by code. Reordering these texts would change
    // the sort without any compile error.
    RadioOrdem = opcoes(QStringLiteral("Selecione a Ordem"), QStringLiteral("RadioOrdem"),
                        {QStringLiteral("Aluno"), QStringLiteral("Código")});
    // Takes the member pointer by reference, so the new box is stored in the member itself; a
    // plain pointer parameter would leave the member null and the connects below would fail.
    auto caixa = [this](QCheckBox *&c, const QString &texto, const QString &nome) {
        c = new QCheckBox(texto, this);
        c->setObjectName(nome);
        linha(c);
    };
    caixa(CheckSituacao, QStringLiteral("Na relação sair a  situação do aluno"), QStringLiteral("CheckSituacao"));
    caixa(CheckSus, QStringLiteral("Relação com informação do cartão do SUS"), QStringLiteral("CheckSus"));
    caixa(CheckAssinatura, QStringLiteral("Na relação sair a assinatura"), QStringLiteral("CheckAssinatura"));
    // The three positions index the column array in assinatura(); both lists must keep the same
    // order and length.
    RadioAssinatura = opcoes(QString(), QStringLiteral("RadioAssinatura"),
                             {QStringLiteral("Secretário(a) DALVO"), QStringLiteral("Diretora da Escola"),
                              QStringLiteral("Secretária da Escola")});
    BtVisualizar = botao(QStringLiteral("Visualizar"), QStringLiteral("BtVisualizar"));
    BtCancelar = botao(QStringLiteral("Cancelar"), QStringLiteral("BtCancelar"));
    BtExcel = botao(QStringLiteral("Exporta Excel"), QStringLiteral("BtExcel"));

    connect(EditTurma, &TCampoBusca::escolhido, this, &TF_Listalunos::TurmaEscolhida);
    connect(CheckSituacao, &QCheckBox::clicked, this, &TF_Listalunos::CheckSituacaoClick);
    connect(CheckSus, &QCheckBox::clicked, this, &TF_Listalunos::CheckSusClick);
    connect(BtVisualizar, &QPushButton::clicked, this, &TF_Listalunos::BtVisualizarClick);
    connect(BtCancelar, &QPushButton::clicked, this, &QDialog::close);
    connect(BtExcel, &QPushButton::clicked, this, &TF_Listalunos::BtExcelClick);
}

void TF_Listalunos::TurmaEscolhida()
{
    // The shift is looked up once per choice and kept for the title of the printout. A class
    // without a row for the working year leaves it empty, which also clears the shift of the class
    // chosen before.
    Comando c(db());
    m_turno = c.linha(QStringLiteral("select turno from tturmaano where turma = :turma and ano = :ano"),
                      {{QStringLiteral("turma"), EditTurma->codigo()}, {QStringLiteral("ano"), Contexto().AnoBase}})
                  ? c.valor(0).toString()
                  : QString();
}

void TF_Listalunos::CheckSituacaoClick()
{
    Contexto().MostraSituacao = CheckSituacao->isChecked() ? QStringLiteral("S") : QStringLiteral("N");
    BtExcel->setEnabled(false);
}

void TF_Listalunos::CheckSusClick()
{
    // Puts the list back in name order when the box is clicked, whether it ends up ticked or not;
    // the user can still pick the code order afterwards.
    RadioOrdem->button(0)->setChecked(true);
    BtExcel->setEnabled(true);
}

std::unique_ptr<ConsultaSql> TF_Listalunos::Alunos()
{
    // Set again although the click handler does it too: clicked is not emitted when the box is
    // changed by setChecked, and the callers rely on this value matching the box.
    Contexto().MostraSituacao = CheckSituacao->isChecked() ? QStringLiteral("S") : QStringLiteral("N");
    if (EditTurma->texto().isEmpty()) {
        Mensagens::avisa(QStringLiteral("Turma não informada!"), this);
        return nullptr;
    }
    const int ano = Contexto().AnoBase;
    // The enrolments are tested with a subquery, not joined, so a student with two enrolment rows
    // in the class is still listed once. The parameter :Tilsar carries the class code here, while
    // the enrolment map uses the same name for the year.
    const QString sql = QStringLiteral("Select Codigo, Aluno, DataNasc, Sexo, cartaosus From taluno "
                                       "Where Codigo in (select Aluno from tmatricula1 where Ano =:Anos and Turma =:Tilsar) ")
                        + (escolha(RadioOrdem) == 0 ? QStringLiteral("ORDER BY Aluno") : QStringLiteral("ORDER BY Codigo"));
    // The select has no Situacao column; this callback has it supplied from the student's Codigo,
    // worded by situacaoTurma. The layouts and the spreadsheet then read it like any other field.
    auto q = leLista(sql, {{QStringLiteral("Anos"), ano}, {QStringLiteral("Tilsar"), EditTurma->codigo()}}, TextosListas::semAlunosNaTurma(), [](ConsultaSql &c) {
                                       DadosListas::situacaoAtual(c, QStringLiteral("Codigo"), TextosListas::situacaoTurma);
                                   });
    if (!q)
        return nullptr;
    return q;
}

QByteArray TF_Listalunos::assinatura() const
{
    if (!CheckAssinatura->isChecked())
        return {};
    // Same order as the buttons of RadioAssinatura: choice 1, the head of the school, reads
    // as_diretor.
    static const char *const colunas[] = {"as_dalvo", "as_diretor", "as_secretario"};
    const QString coluna = QLatin1String(colunas[escolha(RadioAssinatura)]);
    // A null value becomes an empty array in toByteArray, which assina() treats as no picture.
    return ListaImpressa::escola(db()).valor(coluna).toByteArray();
}

std::unique_ptr<Relatorio> TF_Listalunos::Relacao()
{
    std::unique_ptr<ConsultaSql> alunos = Alunos();
    if (!alunos)
        return nullptr;
    // Read after Alunos(), which has just set it from the box.
    const bool situacao = Contexto().MostraSituacao == QLatin1String("S");
    // Class "5A" with shift "M" gives "5A - M". The plain list puts its heading before this text;
    // the other layout prints it beside "Sala:".
    const QString turma = EditTurma->texto() + QStringLiteral(" - ") + m_turno;
    if (!CheckSus->isChecked())
        return TF_R2::Lista(*alunos, QStringLiteral("LISTAGEM DE ALUNOS ") + turma, situacao, assinatura());
    return TF_R2_Sus::Lista(*alunos, turma, situacao, assinatura());
}

void TF_Listalunos::BtVisualizarClick() { mostraPrevia(Relacao()); }

bool TF_Listalunos::ExportaPlanilha(const QString &arquivo)
{
    // The rows are read before the file is started, so a missing class or an empty list ends here
    // without touching the spreadsheet.
    std::unique_ptr<ConsultaSql> alunos = Alunos();
    if (!alunos)
        return false;
    const bool situacao = Contexto().MostraSituacao == QLatin1String("S");
    const QVariantMap escola = ListaImpressa::escola(db()).linha;

    Planilha p(arquivo);
    QString erro;
    if (!p.inicia(QStringLiteral("Planilha informações de aluno"), &erro)) {
        Mensagens::erro(QStringLiteral("Não foi possível exportar para a planilha Office.\n") + erro, this);
        return false;
    }
    // Widths of columns 1 to 5; spreadsheet columns count from 1 and the array from 0, hence c -
    // 1. The optional sixth column gets no width here.
    const double larguras[] = {10, 60, 10, 10, 30};
    for (int c = 1; c <= 5; ++c)
        p.largura(c, larguras[c - 1]);
    const Planilha::Estilo borda{.borda = true};
    const QString cabecalho[3][2] = {
        {QStringLiteral("Escola: ") + escola.value(QStringLiteral("Empresa")).toString(),
         QStringLiteral("INEP: ") + escola.value(QStringLiteral("inep")).toString()},
        {QStringLiteral("Sala: ") + EditTurma->texto(), QString()},
        {QStringLiteral("Data de execução:  ____/____/____ a ____/____/____ "), QString()},
    };
    // Each heading row is two merged blocks, columns 1 to 3 and 4 to 5. When the status is shown,
    // an empty bordered cell in column 6 carries the frame to the full width of the table.
    for (int l = 1; l <= 3; ++l) {
        p.mescla(l, 1, 3, cabecalho[l - 1][0], borda);
        p.mescla(l, 4, 5, cabecalho[l - 1][1], borda);
        if (situacao)
            p.texto(l, 6, QString(), borda);
    }
    const Planilha::Estilo titulo{.borda = true, .fundo = Planilha::corBgr(15780518)};
    const QString titulos[] = {QStringLiteral("Código"), QStringLiteral("Nome do aluno"), QStringLiteral("Sexo"),
                               QStringLiteral("Data Nasc."), QStringLiteral("Cartão do SUS")};
    for (int c = 1; c <= 5; ++c)
        p.texto(4, c, titulos[c - 1], titulo);
    if (situacao)
        p.texto(4, 6, QStringLiteral("Situação"), borda);

    // one student a row from row 5, white and silver in turn; every value as text
    const Planilha::Estilo faixas[] = {{.borda = true, .fundo = Planilha::corBgr(16777215)},
                                       {.borda = true, .fundo = Planilha::corBgr(12632256)}};
    // Must follow the order of the titles above, which differs from that of the select: sex comes
    // before the birth date here.
    const QStringList campos = {QStringLiteral("Codigo"), QStringLiteral("Aluno"), QStringLiteral("Sexo"),
                                QStringLiteral("DataNasc"), QStringLiteral("cartaosus")};
    int l = 5;
    // Starts from the first row wherever reading left the query; the sheet row advances together
    // with it.
    for (alunos->First(); !alunos->Eof(); alunos->Next(), ++l) {
        // Row 5 gives index 0, white; row 6 gives 1, silver; row 7 is white again.
        const Planilha::Estilo &faixa = faixas[(l - 5) % 2];
        for (int c = 1; c <= 5; ++c)
            p.texto(l, c, alunos->FieldByName(campos[c - 1]).AsString(), faixa);
        // Uses the plain bordered style, so the bands stop at column 5.
        if (situacao)
            p.texto(l, 6, alunos->FieldByName(QStringLiteral("Situacao")).AsString(), borda);
    }
    // The file counts as exported only once conclui succeeds; until then a failure must still
    // reach the user and return false.
    if (!p.conclui(&erro)) {
        Mensagens::erro(QStringLiteral("Não foi possível exportar para a planilha Office.\n") + erro, this);
        return false;
    }
    return true;
}

void TF_Listalunos::BtExcelClick()
{
    // Alunos() makes the same test later, but doing it here avoids asking for a file name that
    // would not be used, and the class text is needed for the suggested name.
    if (EditTurma->texto().isEmpty()) {
        Mensagens::avisa(QStringLiteral("Turma não informada!"), this);
        return;
    }
    const QString pasta = PastaDocumentos::pasta();
    QDir().mkpath(pasta);
    QString arquivo = QFileDialog::getSaveFileName(this, QStringLiteral("Exporta Excel"),
                                                   QDir(pasta).filePath(EditTurma->texto() + QStringLiteral(".xlsx")),
                                                   QStringLiteral("Planilha (*.xlsx)"));
    // An empty name means the dialog was cancelled, so nothing is written or said.
    if (arquivo.isEmpty())
        return;
    // "lista" becomes "lista.xlsx", while "lista.XLSX" is kept because the test ignores case.
    if (!arquivo.endsWith(QStringLiteral(".xlsx"), Qt::CaseInsensitive))
        arquivo += QStringLiteral(".xlsx");
    // On failure the message has already been shown inside ExportaPlanilha.
    if (ExportaPlanilha(arquivo))
        PastaDocumentos::anuncia(PastaDocumentos::Tipo::Planilha, arquivo, this);
}

// ---- layouts ----------------------------------------------------------------------------------

std::unique_ptr<Relatorio> TF_R2::Lista(ConsultaSql &alunos, const QString &titulo, bool situacao,
                                        const QByteArray &assinatura)
{
    auto r = ListaImpressa::nova(titulo, alunos.db(), ListaImpressa::Orientacao::Retrato, QStringLiteral("Listagem"));
    ListaImpressa::rotuloPagina(*r, QStringLiteral("Pág.:"));
    // The widths add up to 155, and to 190 with the status column; check the total against the
    // portrait page before widening one.
    ListaImpressa::colunas(*r, {{"Código", "Codigo", 20}, {"Aluno", "Aluno", 110}, {"Data Nasc", "DataNasc", 25}});
    if (situacao)
        r->coluna(QStringLiteral("Situação"), QStringLiteral("Situacao"), 35);
    ListaImpressa::contagem(*r, QStringLiteral("Quantidade de Registros:"));
    assina(*r, assinatura, 12);
    r->dados(alunos);
    return r;
}

std::unique_ptr<Relatorio> TF_R2_Sus::Lista(ConsultaSql &alunos, const QString &sala, bool situacao,
                                            const QByteArray &assinatura)
{
    // Built directly, not through ListaImpressa::nova as in the plain list, because this sheet
    // lays out its own page header.
    auto r = std::make_unique<Relatorio>(QStringLiteral("Listagem"));
    r->paisagem();
    const QVariantMap escola = ListaImpressa::escola(alunos.db()).linha;
    auto &cab = r->cabecalhoPagina();
    auto rotulo = [&cab](const QString &id, const QString &texto, double x, double y, double w) {
        cab.texto(id, texto, {x, y, w, 6}).fonte(10, true);
    };
    rotulo(QStringLiteral("lbEscola"), QStringLiteral("Escola:"), 0, 0, 20);
    cab.texto(QStringLiteral("Empresa"), escola.value(QStringLiteral("Empresa")).toString(), {20, 0, 170, 6}).fonte(10);
    rotulo(QStringLiteral("lbInep"), QStringLiteral("INEP:"), 195, 0, 15);
    cab.texto(QStringLiteral("inep"), escola.value(QStringLiteral("inep")).toString(), {210, 0, 60, 6}).fonte(10);
    rotulo(QStringLiteral("lbSala"), QStringLiteral("Sala:"), 0, 7, 20);
    cab.texto(QStringLiteral("Sala"), sala, {20, 7, 170, 6}).fonte(10);
    rotulo(QStringLiteral("lbFuncionario"), QStringLiteral("Func. participante:"), 0, 14, 45);
    rotulo(QStringLiteral("lbExecucao"), QStringLiteral("Data de execução:     ____/____/_____  a  ____/____/______"), 0, 21,
           150);
    // a silver band on every other line, under its texts
    r->detalhe().caixa(QStringLiteral("Faixa"), {0, 0, r->larguraUtil(), 5}, 0).preenche([](const Relatorio::Ambiente &a) -> QColor {
        // Odd lines get silver; even lines return an invalid QColor, meaning no fill. The box is
        // added before the columns below, so the texts come after it.
        return a.linha % 2 == 1 ? QColor(0xC0, 0xC0, 0xC0) : QColor();
    });
    r->colunas().linha(QStringLiteral("lnColunas"), {0, 5.5, r->larguraUtil(), 0});
    // These take 220 of the landscape width, 255 with the status column.
    ListaImpressa::colunas(*r, {{"NOME DO ALUNO", "Aluno", 120}, {"SEXO", "Sexo", 20}, {"DATA NASC.", "DataNasc", 30},
                                {"Cartão do SUS", "cartaosus", 50}});
    if (situacao)
        r->coluna(QStringLiteral("Situação"), QStringLiteral("Situacao"), 35);
    ListaImpressa::contagem(*r, QStringLiteral("Quantidade de alunos:"));
    assina(*r, assinatura, 12);
    r->dados(alunos);
    return r;
}
