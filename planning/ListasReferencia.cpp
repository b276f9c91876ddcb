/*
 * Builds three register windows from one description each, so that they differ only in data. A
 * constructor first turns its description into the base class configuration, then monta adds the
 * text box, the required-field rule and the list columns to the finished base.
 */
#include "ListasReferencia.h"

namespace {

// What sets one list apart from the other two.
struct Lista
{
    const char *janela, *titulo, *cabecalho;
    // A pointer to a member and not to a table: the constants below can then be built at program
    // start without a data module.
    Tabela *TDm_Base::*dataset;
    const char *codigo, *texto, *rotulo, *mensagem;
};

const Lista kMetodologias{"F_Metodologia", "Metodologia de Ensino", "Cadastro de Atividades e Metodologias",
                          &TDm_Base::tmetodologia, "id", "metodologia", "Atividade/Metodologia",
                          "O Campo METODOLOGIA Precisa ser Preenchido"};
const Lista kRecursos{"F_Recursos", "Recursos Didáticos", "Cadastro de Recursos Didáticos", &TDm_Base::trecursos, "id",
                      "recurso", "Recurso", "O Campo RECURSO Precisa ser Preenchido"};
const Lista kAvaliacao{"F_Avaliacao", "Itens de avaliação", "Cadastro de Itens de Avaliação (Plano de Aula)",
                       &TDm_Base::tavaliacao, "codigo", "avaliacao", "Item de avaliação",
                       "O Campo ITEM AVALIAÇÃO Precisa ser Preenchido"};

TF_Cadastro::Configuracao configLista(const Lista &l)
{
    TF_Cadastro::Configuracao c;
    c.titulo = QString::fromUtf8(l.titulo);
    c.cabecalho = QString::fromUtf8(l.cabecalho);
    // The member is applied to Dm_Base here, so the data module must exist before one of these
    // windows is created.
    c.dataset = Dm_Base->*l.dataset;
    c.campoCodigo = QLatin1String(l.codigo);
    return c;
}

// The text box of the list, required, and the two columns of the list tab.
QLineEdit *monta(TF_Cadastro &w, const Lista &l)
{
    w.setObjectName(QLatin1String(l.janela));
    const QString texto = QLatin1String(l.texto), rotulo = QString::fromUtf8(l.rotulo);
    // One column name serves the box, the required check and the list, so the three cannot drift
    // apart.
    QLineEdit *ed = w.adicionaCampo(rotulo, texto, CampoTexto(50));
    ed->setObjectName(QStringLiteral("EditNome"));
    w.exigeCampo(texto, QString::fromUtf8(l.mensagem));
    w.colunasLista({QLatin1String(l.codigo), texto}, {QStringLiteral("Código"), rotulo});
    return ed;
}

} // namespace

// monta has to run in the body, since it calls methods of a base that must already be constructed.
TF_Metodologia::TF_Metodologia(QWidget *pai) : TF_Cadastro(configLista(kMetodologias), pai)
{
    EditNome = monta(*this, kMetodologias);
}

TF_Recursos::TF_Recursos(QWidget *pai) : TF_Cadastro(configLista(kRecursos), pai)
{
    EditNome = monta(*this, kRecursos);
}

TF_Avaliacao::TF_Avaliacao(QWidget *pai) : TF_Cadastro(configLista(kAvaliacao), pai)
{
    EditNome = monta(*this, kAvaliacao);
}
