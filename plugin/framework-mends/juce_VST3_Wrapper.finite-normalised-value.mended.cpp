        bool setNormalized (Vst::ParamValue v) override
        {
            // ZEFRIN: a value that is not a number is refused, and the host is asked to read back
            // the value the parameter keeps.
            if (! std::isfinite (v))
            {
                owner.componentRestarter.restart (Vst::kParamValuesChanged);
                return false;
            }

            v = jlimit (0.0, 1.0, v);
