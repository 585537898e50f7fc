#pragma once
// The base of every configuration element: read, write and verify through a protocol,
// save and load through a storage tree, validation into records.

#include "common/exception.hpp"
#include "common/protocol.hpp"
#include "common/s11n/storage.hpp"

#include <cstdint>
#include <deque>
#include <span>
#include <string>

class device;

class unit {
public:
    static constexpr unsigned INVALID_NUM = 0xFFFFFFFF;

    // Collected problems of a validation run, in the order found.
    class validator {
    public:
        class record {
        public:
            enum type_t { warning = 0, error = 1 };

            record(type_t type, const std::wstring& descr, const unit* source, int cause)
                : type_(type), descr_(descr), source_(source), cause_(cause)
            {}

            type_t type() const { return type_; }
            const std::wstring& descr() const { return descr_; }
            const unit* source() const { return source_; }
            // Which field of the source is at fault; read only by the source's editor.
            int cause() const { return cause_; }

        private:
            type_t type_;
            std::wstring descr_;
            const unit* source_;
            int cause_;
        };
        using records = std::deque<record>;
        using const_iterator = records::const_iterator;

        explicit validator(const device& dev) : dev_(dev) {}

        const device& dev() const { return dev_; }

        void add(const record& r) { records_.push_back(r); }
        // Adds a record when ok is false; returns ok.
        bool check(bool ok, const std::wstring& text, const unit* source, int cause,
                   record::type_t type = record::error);
        bool check(bool ok, const boost::wformat& text, const unit* source, int cause,
                   record::type_t type = record::error);

        const_iterator begin() const { return records_.begin(); }
        const_iterator end() const { return records_.end(); }
        bool empty() const { return records_.empty(); }
        std::size_t size() const { return records_.size(); }
        unsigned warnings() const;
        unsigned errors() const;

    private:
        const device& dev_;
        records records_;
    };

    // Failures of the operations, naming the unit: "<name>: ошибка ... . <text>".
    class read_error : public exception {
    public:
        read_error(const unit& u, const std::wstring& text);
    };
    class write_error : public exception {
    public:
        write_error(const unit& u, const std::wstring& text);
    };
    class verify_error : public exception {
    public:
        verify_error(const unit& u, const std::wstring& text);
    };
    class load_error : public exception {
    public:
        load_error(const unit& u, const std::wstring& text);
    };
    class save_error : public exception {
    public:
        save_error(const unit& u, const std::wstring& text);
    };

    unit() = default;
    // A copy is not numbered by its source's container.
    unit(const unit&) {}
    unit& operator=(const unit&) { return *this; }
    virtual ~unit() = default;

    unsigned num() const { return num_; }
    void set_num(unsigned num) { num_ = num; }

    // Display name, used in progress and error texts.
    virtual std::wstring name() const = 0;
    virtual void pre_write(protocol&) {}

    // Each runs its do_ hook; a failure of another kind becomes this operation's error
    // for this unit, while one of its own kind passes unchanged (it names the innermost unit).
    void read(protocol& p);
    void write(protocol& p) const;
    void verify(protocol& p) const;
    void load(const s11n::storage& node);
    void save(s11n::storage& node) const;
    void validate(validator& v) const;

    // A unit whose write runs on this thread; each write is its own frame.
    struct write_frame {
        const unit* u;
        std::uint64_t serial;
    };
    // The units being written on this thread, outermost first.
    static std::span<const write_frame> writing();

    // Adds a record about this unit when ok is false; returns ok.
    bool check(validator& v, bool ok, const std::wstring& text, int cause,
               validator::record::type_t type = validator::record::error) const;
    bool check(validator& v, bool ok, const boost::wformat& text, int cause,
               validator::record::type_t type = validator::record::error) const;

    // The text as the controller will give it back.
    static std::wstring korstr(const std::wstring& text);

protected:
    virtual void do_read(protocol& p) = 0;
    virtual void do_write(protocol& p) const = 0;
    virtual void do_verify(protocol& p) const = 0;
    virtual void do_save(s11n::storage& node) const = 0;
    virtual void do_load(const s11n::storage& node) = 0;
    virtual void do_validate(validator& v) const = 0;

private:
    unsigned num_ = INVALID_NUM;
};
