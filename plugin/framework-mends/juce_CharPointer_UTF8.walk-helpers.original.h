private:
    CharType* data;
};
