-- What a new database holds.
INSERT INTO "Caixas" ("Código", "Descrição") VALUES ('01', 'Caixa');

INSERT INTO "Tipos de Lançamentos" ("Descrição") VALUES
    ('Fornecedor'), ('Custo Fixo'), ('Custo Variável'), ('Cliente'), ('Receita Financeira'), ('Outra Receita'),
    ('Aluguel'), ('Alimentação'), ('Contas de Luz'), ('Salário'), ('Transporte'), ('Saúde');

INSERT INTO "Agendas" ("Nome") VALUES ('Pessoal');
