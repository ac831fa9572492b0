-- TovmeW central run records, schema version 1.
--
-- Applied by `tovmew-cli central init` (which runs each version's file once, in one transaction,
-- and refuses a database whose schema is newer than it knows), or by hand:
--     psql -1 -v ON_ERROR_STOP=1 -f schema-1.sql DBNAME
-- Every statement may run again without harm.

CREATE TABLE IF NOT EXISTS schema_version (
    version integer PRIMARY KEY,
    applied timestamptz NOT NULL DEFAULT now()
);

-- One row per run record. The fields people search by are columns; the whole record is kept as
-- it was written, in `record`.
CREATE TABLE IF NOT EXISTS run_records (
    id              uuid PRIMARY KEY,
    workstation     text,
    technician      text,
    kind            text NOT NULL,
    model           text,
    destination     text,
    system          text,
    serial          text,
    button_number   integer,
    button_title    text,
    outcome         text NOT NULL,
    started         timestamptz NOT NULL,
    ended           timestamptz,
    program_version text,
    received        timestamptz NOT NULL DEFAULT now(),
    record          jsonb NOT NULL
);

-- The usual questions: a model's runs over a time, one camcorder's history, the failures.
CREATE INDEX IF NOT EXISTS run_records_model_started ON run_records (model, started);
CREATE INDEX IF NOT EXISTS run_records_serial ON run_records (serial);
CREATE INDEX IF NOT EXISTS run_records_outcome_started ON run_records (outcome, started);

-- Two group roles; the login roles of benches and leads are made members of them:
--     CREATE ROLE bench07 LOGIN; GRANT tovmew_bench TO bench07;
-- tovmew_bench may only add records (and see the schema version); tovmew_reader may only read.
DO $$
BEGIN
    IF NOT EXISTS (SELECT FROM pg_roles WHERE rolname = 'tovmew_bench') THEN
        CREATE ROLE tovmew_bench NOLOGIN;
    END IF;
    IF NOT EXISTS (SELECT FROM pg_roles WHERE rolname = 'tovmew_reader') THEN
        CREATE ROLE tovmew_reader NOLOGIN;
    END IF;
END
$$;

REVOKE ALL ON run_records, schema_version FROM PUBLIC;
GRANT USAGE ON SCHEMA public TO tovmew_bench, tovmew_reader;
GRANT INSERT ON run_records TO tovmew_bench;
GRANT SELECT ON schema_version TO tovmew_bench;
GRANT SELECT ON run_records, schema_version TO tovmew_reader;

INSERT INTO schema_version (version) VALUES (1) ON CONFLICT (version) DO NOTHING;
