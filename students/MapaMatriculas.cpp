/*
 * Prints a map of the year's enrolments, one block of register data per student row, for one class
 * or for all those the user may see. The window builds the query and the title together, so that
 * both reflect the class chosen, and passes the rows to TF_MAPA::Lista for the layout. Both the
 * view and the PDF button run this same path and end in the preview. A null report means leLista
 * returned no rows to print.
 */
#include "MapaMatriculas.h"

#include "Contexto.h"
#include "DadosListas.h"
#include "ListaImpressa.h"
#include "Mensagens.h"

#include <QButtonGroup>

TF_SelecaoTurma::TF_SelecaoTurma(const QString &conexao, QWidget *pai)
    : TJanelaLista(QStringLiteral("F_SelecaoTurma"), QStringLiteral("Seleção de turma para o mapa"), conexao, pai)
{
    EditTurma = CampoTurma(conexao, [] { return Contexto().AnoBase; }, this);
    linha(QStringLiteral("Selecione a Turma"), {EditTurma});
    // Position 0 is the code here, the reverse of the class list window; the ORDER BY in
    // MontaMapaAlunos depends on it.
    RadioOrdem = opcoes(QStringLiteral("Selecione a Ordem"), QStringLiteral("RadioOrdem"),
                        {QStringLiteral("Código"), QStringLiteral("Aluno")});
    BtVisualizar = botao(QStringLiteral("Visualizar"), QStringLiteral("BtVisualizar"));
    BtCancelar = botao(QStringLiteral("Cancelar"), QStringLiteral("BtCancelar"));
    // the PDF is saved from the preview ("Salvar PDF")
    BtPdf = botao(QStringLiteral("Gera PDF"), QStringLiteral("BtPdf"), QStringLiteral("Visualiza o mapa para salvar em PDF"));
    connect(BtVisualizar, &QPushButton::clicked, this, &TF_SelecaoTurma::BtVisualizarClick);
    connect(BtPdf, &QPushButton::clicked, this, &TF_SelecaoTurma::BtVisualizarClick);
    connect(BtCancelar, &QPushButton::clicked, this, &QDialog::close);
}

std::unique_ptr<Relatorio> TF_SelecaoTurma::MontaMapaAlunos()
{
    const int ano = Contexto().AnoBase;
    // Limits the classes to those allowed to the user. Its condition names tmatricula1.Turma, so
    // the query must keep that table unaliased.
    const CondicaoSql restricao = RestricaoProfessor::doUsuario(ano).turma(QStringLiteral("tmatricula1.Turma"));
    QVariantMap valores = DadosListas::valores(restricao);
    // The restriction's values are already in the map, and insert replaces an equal key; its
    // parameter names must therefore differ from Tilsar, which holds the year here, and pTurma.
    valores.insert(QStringLiteral("Tilsar"), ano);
    // One row per enrolment, so a student enrolled twice in the year gets two blocks. The inner
    // joins drop an enrolment whose student or class is gone, while the left joins keep a class
    // whose serie or grau has no match, with null names. tturma.serie and tturma.grau are codes;
    // the layout prints nomeserie and nomegrau.
    QString sql = QStringLiteral(
        "Select taluno.codigo, taluno.aluno, taluno.endereco, taluno.bairro, taluno.cidade, taluno.cep, taluno.datanasc, "
        "taluno.rg, taluno.expedidorrg, taluno.dataexprg, taluno.cpf, taluno.certidaonascimento, taluno.nomacartorio, "
        "taluno.dataregistro, taluno.livroregistro, taluno.folharegistro, taluno.pai, taluno.mae, taluno.naturalidade, "
        "taluno.transporteescolar, taluno.participapsl, taluno.deficienciafisica, taluno.deficienciafala, "
        "taluno.deficienciavisual, taluno.deficienciaauditiva, taluno.deficienciaoutras, taluno.nis, tturma.serie, "
        "tturma.grau, tturma.descricao, tserie.serie as nomeserie, tgrau.grau as nomegrau "
        "From taluno join tmatricula1 on taluno.Codigo = tmatricula1.Aluno join tturma on tmatricula1.Turma = tturma.Codigo "
        "left join tserie on tserie.Codigo = tturma.serie left join tgrau on tgrau.Codigo = tturma.grau "
        "where tmatricula1.Ano=:Tilsar ");
    QString titulo = QStringLiteral("MAPA DE MATRÍCULAS - ANO ") + QString::number(ano);
    // With no class chosen the filter is simply left out. With year 2024 and class "5A" the title
    // becomes "MAPA DE MATRÍCULAS - ANO 2024 - 5A".
    if (!EditTurma->vazio()) {
        sql += QStringLiteral("and tmatricula1.Turma=:pTurma ");
        valores.insert(QStringLiteral("pTurma"), EditTurma->codigo());
        titulo += QStringLiteral(" - ") + EditTurma->texto();
    }
    // Appended right after the WHERE conditions, so the restriction must be empty or begin with
    // its own "and"; the sort has to come last.
    sql += restricao.sql
           + (escolha(RadioOrdem) == 0 ? QStringLiteral(" ORDER BY taluno.Codigo") : QStringLiteral(" ORDER BY taluno.Aluno"));
    auto q = leLista(sql, valores, Relatorio::mensagemVazia());
    if (!q)
        return nullptr;
    return TF_MAPA::Lista(*q, titulo);
}

void TF_SelecaoTurma::BtVisualizarClick() { mostraPrevia(MontaMapaAlunos()); }

std::unique_ptr<Relatorio> TF_MAPA::Lista(ConsultaSql &alunos, const QString &titulo)
{
    auto r = ListaImpressa::nova(titulo, alunos.db(), ListaImpressa::Orientacao::Paisagem);
    auto &d = r->detalhe();
    // a caption and its value beside it; the value an item named after its field
    auto par = [&d](const char *rotulo, const QString &campo, double x, double y, double wr, double wv) {
        // The value starts where the caption ends: CÓDIGO at x 0 with widths 14 and 16 puts the
        // caption at 0 to 14 and the value at 14 to 30, just short of ALUNO at 31.
        d.texto(QStringLiteral("lb_") + campo, QString::fromUtf8(rotulo), {x, y, wr, 4.5}).fonte(7, true);
        return &d.campo(campo, campo, {x + wr, y, wv, 4.5}).fonte(8);
    };
    // Like par, but for text put together from several fields; the id names the item and need not
    // be a field of the query.
    auto calc = [&d](const char *rotulo, const QString &id, double x, double y, double wr, double wv, Relatorio::FnTexto f) {
        d.texto(QStringLiteral("lb_") + id, QString::fromUtf8(rotulo), {x, y, wr, 4.5}).fonte(7, true);
        d.calculo(id, std::move(f), {x + wr, y, wv, 4.5}).fonte(8);
    };
    // A null date gives an invalid QDate, which formats as empty text.
    auto data = [](const Relatorio::Ambiente &a, const char *campo) {
        return a.valor(QLatin1String(campo)).toDate().toString(QStringLiteral("dd/MM/yyyy"));
    };
    par("CÓDIGO", QStringLiteral("codigo"), 0, 0, 14, 16);
    par("ALUNO", QStringLiteral("aluno"), 31, 0, 13, 100);
    par("DATA NASC", QStringLiteral("datanasc"), 146, 0, 18, 20);
    par("NATURALIDADE", QStringLiteral("naturalidade"), 186, 0, 23, 68);
    par("ENDEREÇO", QStringLiteral("endereco"), 0, 5, 18, 62);
    par("BAIRRO", QStringLiteral("bairro"), 82, 5, 13, 50);
    par("CIDADE", QStringLiteral("cidade"), 146, 5, 13, 50);
    par("CEP", QStringLiteral("cep"), 211, 5, 8, 25);
    // Joins number, issuer and date as in "123 SSP 01/02/2010". With all three empty the join
    // leaves two spaces, which trimmed() reduces to a blank. The helper is captured by copy, so
    // the stored function does not refer to a local of this one.
    calc("RG", QStringLiteral("rg"), 0, 10, 8, 72, [data](const Relatorio::Ambiente &a) -> QString {
        return QStringList{a.texto(QStringLiteral("rg")), a.texto(QStringLiteral("expedidorrg")), data(a, "dataexprg")}
            .join(u' ')
            .trimmed();
    });
    par("CPF", QStringLiteral("cpf"), 82, 10, 9, 40);
    par("NIS", QStringLiteral("nis"), 133, 10, 9, 40);
    par("TRANSP. ESCOLAR", QStringLiteral("transporteescolar"), 184, 10, 28, 10);
    par("PROJ SOCIAL", QStringLiteral("participapsl"), 224, 10, 21, 10);
    par("CERTIDÃO NASCIMENTO", QStringLiteral("certidaonascimento"), 0, 15, 36, 70);
    par("CARTÓRIO", QStringLiteral("nomacartorio"), 108, 15, 17, 80);
    par("DATA", QStringLiteral("dataregistro"), 207, 15, 10, 20);
    par("LIVRO", QStringLiteral("livroregistro"), 239, 15, 11, 20);
    par("FOLHA", QStringLiteral("folharegistro"), 0, 20, 12, 20);
    calc("FILIAÇÃO", QStringLiteral("filiacao"), 34, 20, 17, 200, [](const Relatorio::Ambiente &a) -> QString {
        return a.texto(QStringLiteral("pai")) + QStringLiteral(" / ") + a.texto(QStringLiteral("mae"));
    });
    d.texto(QStringLiteral("lb_deficiencia"), QStringLiteral("DEFICIÊNCIA"), {0, 25, 22, 4.5}).fonte(7, true);
    par("Física", QStringLiteral("deficienciafisica"), 22, 25, 11, 18);
    par("Fala", QStringLiteral("deficienciafala"), 53, 25, 9, 18);
    par("Visual", QStringLiteral("deficienciavisual"), 82, 25, 11, 18);
    par("Auditiva", QStringLiteral("deficienciaauditiva"), 113, 25, 14, 18);
    par("Outra", QStringLiteral("deficienciaoutras"), 147, 25, 11, 60);
    calc("TURMA", QStringLiteral("turma"), 0, 30, 14, 240, [](const Relatorio::Ambiente &a) -> QString {
        // Replaces a missing name by "-", as when the left joins found nothing: no serie, grau
        // "Fundamental" and class "A" give "SÉRIE/ANO: - - Fundamental - A".
        auto ou = [&a](const char *c) {
            const QString t = a.texto(QLatin1String(c));
            return t.isEmpty() ? QStringLiteral("-") : t;
        };
        return QStringLiteral("SÉRIE/ANO: ") + ou("nomeserie") + QStringLiteral(" - ") + ou("nomegrau") + QStringLiteral(" - ")
               + a.texto(QStringLiteral("descricao"));
    });
    // The rows of fields are 5 apart and the last, at 30, ends at 34.5; the rule at 36 closes the
    // block and the height of 38 leaves a small gap before the next student. A further row of
    // fields means moving both.
    d.linha(QStringLiteral("lnAluno"), {0, 36, r->larguraUtil(), 0});
    d.altura(38);
    // Has to come after ListaImpressa::nova, which creates the report being adjusted.
    r->colunas().m_itens.clear();   // a block per student: no column titles
    ListaImpressa::contagem(*r, QStringLiteral("Quantidade de Registros:"));
    ListaImpressa::paginaNoRodape(*r);
    r->dados(alunos);
    return r;
}
