#pragma once

#include <QLatin1StringView>

// Every settings value the programs keep, each once: the application file it lives in, its section and
// key, and what it reads as while nothing was saved. The addresses are the ones earlier versions wrote,
// so a user's existing settings keep working; change one and that user's value is lost.
namespace Keys {

// One INI file each, named as it always was.
enum class App { Ferlano, Sentrava, CorvantaTemp };

constexpr QLatin1StringView appName(App app)
{
    switch (app) {
    case App::Ferlano:
        break;
    case App::Sentrava:
        return QLatin1StringView("Sentrava");
    case App::CorvantaTemp:
        return QLatin1StringView("Corvanta_temp");
    }
    return QLatin1StringView("ferlano");
}

struct Key
{
    constexpr Key(App app, const char *section, const char *name, const char *fallback = nullptr)
        : app(app), section(section), name(name), fallback(fallback)
    {
    }

    App app;
    QLatin1StringView section;
    QLatin1StringView name;
    QLatin1StringView fallback; // what an absent value reads as

    friend bool operator==(const Key &, const Key &) = default;
};

// The ledger's account, remembered when the ledger closes.
inline constexpr Key ContaLembrada{App::Ferlano, "Caixa", "U"};
// How the columns of bank statements in CSV are read, one mapping for each layout of columns, found again by
// the titles line of the next file from the same bank (the text ExtratoCsv::lembra keeps).
inline constexpr Key MapeamentosCsv{App::Ferlano, "ExtratoCSV", "Mapeamentos"};
// "1" once the first start has shown the tutorial.
inline constexpr Key Iniciado{App::Ferlano, "2009", "2009"};
// The log-in password as a hash (see Password.h); empty for none.
inline constexpr Key Senha{App::Ferlano, "Senhas", "Entrar"};
inline constexpr Key DicaSenha{App::Ferlano, "Senhas", "Dica"};

// The user's own data, from the options.
inline constexpr Key UsuarioNome{App::Ferlano, "USER", "NOME"};
inline constexpr Key UsuarioProfissao{App::Ferlano, "USER", "EMPR"};
inline constexpr Key UsuarioEndereco{App::Ferlano, "USER", "ENDE"};
inline constexpr Key UsuarioCidade{App::Ferlano, "USER", "CIDA"};
inline constexpr Key UsuarioUF{App::Ferlano, "USER", "ESTA"};
inline constexpr Key UsuarioCEP{App::Ferlano, "USER", "CEP"};
inline constexpr Key UsuarioTelefone{App::Ferlano, "USER", "TELE"};
inline constexpr Key UsuarioTelefone2{App::Ferlano, "USER", "TELE2"};
inline constexpr Key UsuarioFax{App::Ferlano, "USER", "FAX"};
inline constexpr Key UsuarioEmail{App::Ferlano, "USER", "MAIL"};

// Switches (0 or 1) and the currency the options carry through.
inline constexpr Key Calendario15{App::Ferlano, "CAL", "15", "0"};
inline constexpr Key ContatosSobrenome{App::Ferlano, "CON", "TP", "0"};
inline constexpr Key Moeda{App::Ferlano, "Moeda", "Moeda", "R$"};
// Numbering new accounts by itself; opening a fresh add dialog after each addition.
inline constexpr Key AutonTB{App::Ferlano, "Auton", "TB", "0"};
inline constexpr Key AutonPT{App::Ferlano, "Auton", "PT", "0"};

// The activity log as older versions kept it, moved to its own file at the first use.
inline constexpr Key LogAntigo{App::Ferlano, "log", "log"};

// The tray watcher's own switch; the main program only reads it.
inline constexpr Key SentravaInicia{App::Sentrava, "Inicia", "Inicia", "0"};
// How many minutes before an appointment the tray watcher announces it, and the time of its daily summary.
inline constexpr Key SentravaMinutos{App::Sentrava, "Lembrete", "Minutos", "10"};
inline constexpr Key SentravaResumo{App::Sentrava, "Resumo", "Hora", "08:00"};

// The picture fotosel hands back to the contact card: emptied when it starts, the chosen path when one was chosen.
inline constexpr Key FotoEscolhida{App::CorvantaTemp, "Imagem", "Produto"};

// How a list window was left, in a section of its own named after the window ("Janela frmCaixa"): its place
// and size ("x,y,largura,altura"), its columns' widths in pixels ("120,80,..."), and the column it is sorted
// by with the direction ("2,d"; nothing: the order it opens in).
struct WindowState
{
    Key place;
    Key widths;
    Key sort;
};

constexpr WindowState janela(const char *section)
{
    return {Key{App::Ferlano, section, "Posicao"}, Key{App::Ferlano, section, "Colunas"},
            Key{App::Ferlano, section, "Ordem"}};
}

struct NamedWindow
{
    const char *window; // the window's object name
    WindowState keys;
};

inline constexpr NamedWindow Janelas[] = {
    {"frmCaixa", janela("Janela frmCaixa")},     {"frmCaixas", janela("Janela frmCaixas")},
    {"frmLanc", janela("Janela frmLanc")},       {"frmPagar", janela("Janela frmPagar")},
    {"frmReceber", janela("Janela frmReceber")},
};

// The keys of a list window by its object name; nothing for a window that keeps no state.
inline const WindowState *windowState(QLatin1StringView window)
{
    for (const NamedWindow &w : Janelas)
        if (window == QLatin1StringView(w.window))
            return &w.keys;
    return nullptr;
}

} // namespace Keys
